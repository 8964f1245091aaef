// The floor of the game's memory: a bare SDL window with the game's video driver and renderer
// (SDL's software renderer drawing straight into the window's pixels), a frame filled and shown
// now and then until the time given has passed or the window is closed. Built from nothing of
// the game, so its peak is what SDL and the system libraries cost alone.
//   bare-window [WIDTHxHEIGHT] [SECONDS]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int width = 1280;
    int height = 720;
    double seconds = 3.0;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: bare-window [WIDTHxHEIGHT] [SECONDS]\n");
        return 2;
    }
    if (argc > 2) seconds = std::atof(argv[2]);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    Uint8 shade = 0;
    while (running && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 9, 62, static_cast<Uint8>(34 + shade % 8)));
            SDL_UpdateWindowSurface(window);
        }
        ++shade;
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

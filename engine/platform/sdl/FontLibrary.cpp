/*
 * Opens the game's fonts on demand through SDL_ttf, and measures or draws text with them. The
 * measuring and drawing methods get their font from font(), which keeps one entry in fonts_ for
 * each face, size and outline until the destructor closes them. renderMask builds on renderSurface
 * and keeps just the alpha. Without game.ttf in the directory ready_ stays false, and the results
 * are null, zero sizes or an empty mask.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/Log.h"

namespace engine {

FontLibrary::FontLibrary(std::string fontDirectory) : directory_(std::move(fontDirectory)) {
    // Only an instance that started SDL_ttf itself stops it in the destructor, so one already in
    // use elsewhere is left running.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            base::Log::error(std::string("FontLibrary :: cannot start the font renderer: ") + TTF_GetError());
            return;
        }
        initialisedTtf_ = true;
    }
    std::error_code ignored;
    ready_ = std::filesystem::exists(directory_ + "/game.ttf", ignored);
    if (!ready_) base::Log::error("FontLibrary :: no font at " + directory_ + "/game.ttf");
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit. Null
    // entries are opens that failed.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (initialisedTtf_) TTF_Quit();
}

std::string FontLibrary::defaultDirectory() {
    std::error_code ignored;
    if (char* base = SDL_GetBasePath()) {
        // SDL's base path already ends in a separator, and the caller has to free it.
        std::string beside = std::string(base) + "data/fonts";
        SDL_free(base);
        if (std::filesystem::exists(beside + "/game.ttf", ignored)) return beside;
    }
#ifdef BACCARAT_BUILD_DATA_DIR
    return std::string(BACCARAT_BUILD_DATA_DIR) + "/fonts";
#else
    return "data/fonts";
#endif
}

std::string FontLibrary::pathOf(FontFace face) const {
    const char* file = "game.ttf";
    if (face == FontFace::Regular) file = "game-regular.ttf";
    if (face == FontFace::Card) file = "card.ttf";
    std::string path = directory_ + "/" + file;
    std::error_code ignored;
    // game.ttf stands in for a missing face, which is why the constructor checks for that file
    // alone.
    if (!std::filesystem::exists(path, ignored)) path = directory_ + "/game.ttf";
    return path;
}

TTF_Font* FontLibrary::font(FontFace face, int sizePixels, int outlinePixels) {
    if (!ready_) return nullptr;
    sizePixels = std::clamp(sizePixels, 4, 400);
    // The key holds the clamped size, so requests for 2 and 4 pixels share one font.
    auto key = std::make_tuple(static_cast<int>(face), sizePixels, outlinePixels);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(pathOf(face).c_str(), sizePixels);
    if (!opened) {
        base::Log::error(std::string("FontLibrary :: cannot open font: ") + TTF_GetError());
    } else {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        if (outlinePixels > 0) TTF_SetFontOutline(opened, outlinePixels);
    }
    // A failed open is stored as null too, so it is logged once and not tried again for this key.
    fonts_[key] = opened;
    return opened;
}

std::pair<int, int> FontLibrary::measure(std::string_view text, FontFace face, int sizePixels) {
    TTF_Font* f = font(face, sizePixels, 0);
    if (!f) return {0, 0};
    int w = 0;
    int h = 0;
    // A string_view need not end in a zero byte, which SDL_ttf's C strings must.
    std::string copy(text);
    if (copy.empty()) return {0, TTF_FontHeight(f)};
    TTF_SizeUTF8(f, copy.c_str(), &w, &h);
    return {w, h};
}

// The caller frees the returned surface. ARGB8888 puts alpha in the top byte of each pixel, which
// renderMask relies on.
SDL_Surface* FontLibrary::renderSurface(std::string_view text, FontFace face, int sizePixels,
                                        int outlinePixels) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(face, sizePixels, outlinePixels);
    if (!f) return nullptr;
    std::string copy(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, copy.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

AlphaMask FontLibrary::renderMask(std::string_view text, FontFace face, int sizePixels, int outlinePixels) {
    AlphaMask mask;
    SDL_Surface* surface = renderSurface(text, face, sizePixels, outlinePixels);
    if (!surface) return mask;
    mask.width = surface->w;
    mask.height = surface->h;
    mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which can be more than width * 4. A pixel of 0x80FFFFFF
        // gives an alpha of 0x80, that is 128.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

}  // namespace engine

/*
 * Opens a window through SDL2, or runs without one, and turns draw lists into frames and SDL
 * events into pointer, back, resize and quit events. Art painters run one at a time into a list of
 * atlases, which go up to a canvas for the window and, once an off-screen frame is asked for, to a
 * second canvas on a memory surface. After an upload the atlas keeps its names and frames but
 * gives up its pixels, so lookups still work while new canvases need another source. The logical
 * size in the options is shared by drawing, text scale and touch mapping, and follows the window
 * as events are polled.
 */
#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/Log.h"
#include "engine/platform/sdl/SdlCanvas.h"
#include "engine/render/PngWriter.h"

namespace engine {
namespace {

// Textures and the off-screen surface share the canvas's 32-bit layout.
const Uint32 PIXEL_FORMAT = SdlCanvas::pixelFormat();

// How the window's renderer is chosen: BACCARAT_RENDERER=software or =gpu forces one.
enum class RendererChoice { Automatic, Software, Gpu };

// The caller's option outranks the environment. An unset or empty variable means automatic, and so
// does an unknown word, after a warning.
RendererChoice rendererChoice(bool softwareAsked) {
    if (softwareAsked) return RendererChoice::Software;
    const char* value = std::getenv("BACCARAT_RENDERER");
    if (!value) return RendererChoice::Automatic;
    if (std::strcmp(value, "software") == 0) return RendererChoice::Software;
    if (std::strcmp(value, "gpu") == 0) return RendererChoice::Gpu;
    if (*value) base::Log::warning(std::string("SdlBackend :: BACCARAT_RENDERER is software or gpu, not ") + value);
    return RendererChoice::Automatic;
}

// On Linux a GPU shows as a device node; without one, OpenGL can only be Mesa's processor
// rasteriser, whose set-up alone costs more than the game's whole start.
bool noGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The overload taking an error code does not throw; a node that cannot be examined counts as
    // absent.
    std::error_code ignored;
    for (const char* node : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"}) {
        if (std::filesystem::exists(node, ignored)) return false;
    }
    return true;
#else
    return false;
#endif
}

// Whether an "accelerated" renderer draws on the processor after all (llvmpipe, softpipe, the
// software rasterisers of the platforms' OpenGL), asked of the OpenGL it runs on.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    // Answers true only on evidence: whenever the renderer or its OpenGL cannot be asked, the
    // result is false and the caller keeps the renderer it has.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    // The first six letters also match "opengles" and "opengles2". Other drivers, such as Direct3D
    // or Metal, have no OpenGL to ask and are taken as they are.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL at run time, so the program need not link to OpenGL. The call needs a
    // current context, which is why this runs right after the renderer is made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString(GL_RENDERER_NAME);
    if (!name) return false;
    const std::string renderer_name(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
        if (renderer_name.find(cpu) != std::string::npos) {
            base::Log::info("SdlBackend :: OpenGL draws on the processor (" + renderer_name + "): drawing in software");
            return true;
        }
    }
    return false;
}

}  // namespace

bool SdlBackend::handheldPlatform() {
    const std::string platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

// The box has no parent window, so it can be shown even when opening the window is what failed.
bool SdlBackend::showError(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

// Each failed step logs and returns before ok_ is set to true; whatever was already obtained stays
// in its member for the destructor to release.
SdlBackend::SdlBackend(Options options)
    : options_(std::move(options)),
      fonts_(options_.fontDirectory.empty() ? FontLibrary::defaultDirectory() : options_.fontDirectory) {
    startTicks_ = SDL_GetPerformanceCounter();
    // Without a window neither video nor an on-screen canvas is started. Off-screen drawing still
    // works, since its surface and software renderer are made on demand.
    if (!options_.window) {
        ok_ = true;
        return;
    }
    // Linear filtering. SDL reads this hint as a texture is created, so it has to be set before
    // the first atlas is uploaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches are read as touches; the mouse events SDL makes from them would come twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        base::Log::error(std::string("SdlBackend :: cannot start video: ") + SDL_GetError());
        return;
    }
    // Set only after success, so that the destructor's quit matches exactly one start of the
    // subsystems.
    initialisedVideo_ = true;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.logicalWidth, options_.logicalHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        base::Log::error(std::string("SdlBackend :: cannot open the window: ") + SDL_GetError());
        return;
    }
    const RendererChoice choice = rendererChoice(options_.software);
    // A forced GPU choice skips both checks and keeps even an OpenGL that draws on the processor.
    // The automatic choice tries only where a device may exist. If no renderer comes out of this,
    // the software one below is tried, even when the GPU was forced.
    if (choice == RendererChoice::Gpu || (choice == RendererChoice::Automatic && !noGpuDevice())) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && choice == RendererChoice::Automatic && drawsOnTheProcessor(renderer_)) {
            // SDL allows a window one renderer at a time, so this one must go before the software
            // renderer can be made.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        // The window's pixels are drawn straight into its surface and shown as they are, not
        // copied through an OpenGL texture on the way.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = renderer_ != nullptr;
    }
    if (!renderer_) {
        base::Log::error(std::string("SdlBackend :: cannot make a renderer: ") + SDL_GetError());
        return;
    }
    // The drawing has the window's size (the scene fits itself to its shape).
    SDL_RenderSetLogicalSize(renderer_, options_.logicalWidth, options_.logicalHeight);
    canvas_ = std::make_unique<SdlCanvas>(renderer_, fonts_);
    ok_ = true;
}

// The order matters: canvases go while the renderers they draw with still exist, the off-screen
// renderer before the surface it writes to, and the window's renderer before the window.
SdlBackend::~SdlBackend() {
    canvas_.reset();
    offscreenCanvas_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialisedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Paints one atlas per call, so loading can be spread over frames. The result says whether more
// remain: with three painters the calls return true, true, false, so false can also come from a
// call that has just added the last atlas.
bool SdlBackend::loadNextAtlas() {
    if (artLoaded()) return false;
    Atlas built = options_.art[nextAtlas_](fonts_);
    ++nextAtlas_;
    // Each atlas has its own allocation, so pointers handed out by findAtlas stay valid while the
    // list grows. Its index equals its painter's index, which uploadTo relies on to repaint it.
    atlases_.push_back(std::make_unique<Atlas>(std::move(built)));
    Atlas& atlas = *atlases_.back();
    bool uploaded = false;
    if (canvas_) uploaded = canvas_->upload(atlas);
    // The upload stands left of the "or" so that it runs even when the window's canvas has already
    // taken the atlas. With no canvas at all the pixels stay in memory for a later one.
    if (offscreenCanvas_) uploaded = offscreenCanvas_->upload(atlas) || uploaded;
    if (uploaded) releasePixels(atlas);
    return !artLoaded();
}

void SdlBackend::releasePixels(Atlas& atlas) {
    // A texture is the one copy of the pixels from here on. A canvas made later copies them
    // from a software canvas's texture, or has them painted again (a GPU's cannot be read).
    std::vector<std::uint8_t>().swap(atlas.rgba);
}

// The pixels come from memory if still there, else from the holder canvas, else from running the
// painter again. A repaint leaves its pixels in the atlas, and the caller has to release them.
bool SdlBackend::uploadTo(SdlCanvas& canvas, std::size_t index, const SdlCanvas* holder) {
    Atlas& atlas = *atlases_[index];
    if (atlas.rgba.empty() && !holder && index < options_.art.size()) {
        // The painters are deterministic: the same sprites in the same places.
        atlas.rgba = options_.art[index](fonts_).rgba;
    }
    return canvas.upload(atlas, holder);
}

const SdlCanvas* SdlBackend::pixelHolder() const {
    if (canvas_ && canvas_->holdsPixels()) return canvas_.get();
    if (offscreenCanvas_ && offscreenCanvas_->holdsPixels()) return offscreenCanvas_.get();
    return nullptr;
}

void SdlBackend::loadAllArt() {
    while (loadNextAtlas()) {
    }
}

// Returns null only after every painter has run, so asking for an unknown name forces all the
// remaining art to be painted.
const Atlas* SdlBackend::findAtlas(std::string_view name) {
    auto lookup = [&]() -> const Atlas* {
        for (const auto& atlas : atlases_) {
            if (atlas->name == name) return atlas.get();
        }
        return nullptr;
    };
    const Atlas* found = lookup();
    // Metrics asked for before the art is painted: paint the rest now.
    while (!found && loadNextAtlas()) found = lookup();
    // The last lookup is needed because painting the final atlas returns false and ends the loop
    // before its lookup. With A and B unpainted and B asked for, A is painted and searched, B is
    // painted, and only this line finds it.
    return found ? found : lookup();
}

std::optional<PixelSize> SdlBackend::spriteSize(std::string_view atlas, std::string_view sprite) {
    const Atlas* a = findAtlas(atlas);
    const SpriteFrame* frame = a ? a->find(sprite) : nullptr;
    if (!frame) return std::nullopt;
    return PixelSize{frame->w, frame->h};
}

std::vector<std::string> SdlBackend::spriteNames(std::string_view atlas) {
    const Atlas* a = findAtlas(atlas);
    return a ? a->names : std::vector<std::string>{};
}

PixelSize SdlBackend::measureText(std::string_view text, FontFace face, float sizePixels) {
    // Measured at a whole pixel size, halves rounding up: 17.5 is measured as 18.
    auto [w, h] = fonts_.measure(text, face, static_cast<int>(std::lround(sizePixels)));
    return PixelSize{w, h};
}

// Output pixels per logical unit, which on a high-density screen exceeds 1. The smaller ratio is
// the one that fits the letterboxed scene: 1280x720 shown on 2560x1600 gives 2 and 2.22, so 2. The
// floor of 0.25 keeps text from shrinking to nothing in a tiny window.
float SdlBackend::textScale() const {
    if (!renderer_) return 1.0f;
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    float sx = static_cast<float>(outputW) / options_.logicalWidth;
    float sy = static_cast<float>(outputH) / options_.logicalHeight;
    return std::max(0.25f, std::min(sx, sy));
}

void SdlBackend::drawFrame(const DrawList& list) {
    if (!canvas_) return;
    // Software drawing blends translucent fills straight into the window's pixels (the
    // surface changes with the window's size).
    if (!software_) {
        canvas_->draw(list, textScale());
        SDL_RenderPresent(renderer_);
        return;
    }
    // Software drawing composes the frame straight in the window's pixels (the surface
    // changes with the window's size), redrawing what changed; only that is shown anew.
    canvas_->drawDirectlyOn(SDL_GetWindowSurface(window_));
    canvas_->draw(list, textScale());
    const std::vector<PixelBox>& boxes = canvas_->drawnBoxes();
    // No boxes means that nothing changed since the last frame, so the window is left as it is.
    if (boxes.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(boxes.size());
    for (const PixelBox& b : boxes) rects.push_back(SDL_Rect{b.x0, b.y0, b.width(), b.height()});
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) SDL_RenderPresent(renderer_);
}

std::vector<PixelBox> SdlBackend::lastOffscreenBoxes() const {
    return offscreenCanvas_ ? offscreenCanvas_->drawnBoxes() : std::vector<PixelBox>{};
}

void SdlBackend::setDamageTracking(bool on) {
    // Remembered as well as passed on, because renderOffscreen makes a new canvas for each new
    // size and has to give it the same setting.
    damageTracking_ = on;
    if (canvas_) canvas_->setDamageTracking(on);
    if (offscreenCanvas_) offscreenCanvas_->setDamageTracking(on);
}

// Returns an image without pixels when the frame could not be drawn; screenshot tests for exactly
// that.
RgbaImage SdlBackend::drawOffscreen(const DrawList& list, int width, int height) {
    RgbaImage image;
    if (!renderOffscreen(list, width, height)) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Converts to bytes in the order red, green, blue, alpha on either byte order. The surface's
    // own pitch is passed because its rows may be padded, while the image's rows are tight.
    SDL_ConvertPixels(width, height, PIXEL_FORMAT, offscreenSurface_->pixels, offscreenSurface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4);
    // The frame is opaque however the list's clear colour was given.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// The surface, renderer and canvas are kept between calls of the same size, so repeated frames
// avoid new uploads. For another size the new set is built completely before the old is dropped,
// and a failure leaves the old one usable.
bool SdlBackend::renderOffscreen(const DrawList& list, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!offscreenSurface_ || offscreenSurface_->w != width || offscreenSurface_->h != height) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PIXEL_FORMAT);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            base::Log::error(std::string("SdlBackend :: cannot draw off-screen: ") + SDL_GetError());
            if (surface) SDL_FreeSurface(surface);
            return false;
        }
        auto canvas = std::make_unique<SdlCanvas>(renderer, fonts_);
        canvas->drawDirectlyOn(surface);
        canvas->setDamageTracking(damageTracking_);
        // The atlases whose pixels live in a canvas already are copied from it before the old
        // off-screen canvas goes.
        const SdlCanvas* holder = pixelHolder();
        for (std::size_t i = 0; i < atlases_.size(); ++i) {
            // The emptiness test comes after the upload because uploadTo may just have repainted
            // the pixels into the atlas.
            if (uploadTo(*canvas, i, holder) && !atlases_[i]->rgba.empty()) releasePixels(*atlases_[i]);
        }
        offscreenCanvas_.reset();
        if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
        if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
        offscreenSurface_ = surface;
        offscreenRenderer_ = renderer;
        offscreenCanvas_ = std::move(canvas);
    }
    // The frame is stretched to fill the size asked for, without bars, while text takes the
    // smaller factor: 1280x720 drawn at 640x720 gives 0.5 across, 1 down and text at 0.5. Set on
    // every call, since the logical size may have changed while the surface stayed.
    float sx = static_cast<float>(width) / options_.logicalWidth;
    float sy = static_cast<float>(height) / options_.logicalHeight;
    SDL_RenderSetScale(offscreenRenderer_, sx, sy);
    offscreenCanvas_->draw(list, std::min(sx, sy));
    // SDL may hold drawing commands in a batch; presenting carries them out, so the surface is
    // complete before its pixels are read.
    SDL_RenderPresent(offscreenRenderer_);
    return true;
}

bool SdlBackend::screenshot(const DrawList& list, const std::string& path) {
    RgbaImage image = drawOffscreen(list, options_.logicalWidth, options_.logicalHeight);
    if (image.rgba.empty()) return false;
    return PngWriter::write(path, image.width, image.height, image.rgba);
}

double SdlBackend::nowSeconds() const {
    // The subtraction is done on integers before the conversion, so a large counter value costs no
    // precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - startTicks_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Returns false and leaves `out` untouched for events the game has no use for. The last field
// tells pointers apart: 0 for the mouse, above it for fingers.
bool SdlBackend::translate(const void* sdlEvent, BackendEvent& out) const {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT: out = BackendEvent{BackendEvent::Type::Quit, 0, 0, 0}; return true;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) {
                out = BackendEvent{BackendEvent::Type::Back, 0, 0, 0};
                return true;
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            out = BackendEvent{e.type == SDL_MOUSEBUTTONDOWN ? BackendEvent::Type::PointerDown
                                                             : BackendEvent::Type::PointerUp,
                               static_cast<float>(e.button.x), static_cast<float>(e.button.y), 0};
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out = BackendEvent{BackendEvent::Type::PointerMove, static_cast<float>(e.motion.x),
                               static_cast<float>(e.motion.y), 0};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Fingers come in fractions of the window; map them through the letterbox.
            int windowW = 0;
            int windowH = 0;
            SDL_GetWindowSize(window_, &windowW, &windowH);
            float scale = std::min(static_cast<float>(windowW) / options_.logicalWidth,
                                   static_cast<float>(windowH) / options_.logicalHeight);
            // A window without area would make the divisions below divide by zero.
            if (scale <= 0) return false;
            // The bars on each side take half the space left over. For a 1000x500 scene in a
            // 1000x1000 window the scale is 1 and offsetY is 250, so a touch at half the height
            // becomes 500 - 250 = 250, the scene's middle.
            float offsetX = (windowW - options_.logicalWidth * scale) * 0.5f;
            float offsetY = (windowH - options_.logicalHeight * scale) * 0.5f;
            BackendEvent::Type type = e.type == SDL_FINGERDOWN ? BackendEvent::Type::PointerDown
                                      : e.type == SDL_FINGERUP ? BackendEvent::Type::PointerUp
                                                               : BackendEvent::Type::PointerMove;
            out = BackendEvent{type, (e.tfinger.x * windowW - offsetX) / scale,
                               (e.tfinger.y * windowH - offsetY) / scale,
                               static_cast<int>(e.tfinger.fingerId % 1000) + 1};
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                out = BackendEvent{BackendEvent::Type::Redraw, 0, 0, 0};
                return true;
            }
            return false;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: out = BackendEvent{BackendEvent::Type::Redraw, 0, 0, 0}; return true;
        default: return false;
    }
}

std::vector<BackendEvent> SdlBackend::pollEvents() {
    std::vector<BackendEvent> events;
    if (!initialisedVideo_) return events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        BackendEvent out;
        if (translate(&e, out)) {
            // The window's pixels may be gone (uncovered, restored, another size): drawn whole again.
            if (out.type == BackendEvent::Type::Redraw && canvas_) canvas_->invalidate();
            events.push_back(out);
        }
        // Checked apart from translate, so one size change can yield two events: going from
        // 800x600 to 1024x768 gives Redraw, then Resize with the new size. The logical size is
        // already updated when the caller reads them.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && followWindowSize())
            events.push_back(BackendEvent{BackendEvent::Type::Resize, static_cast<float>(options_.logicalWidth),
                                          static_cast<float>(options_.logicalHeight), 0});
    }
    return events;
}

bool SdlBackend::followWindowSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // A window without area keeps the last good size, and a size that already matches reports
    // nothing, so no needless Resize is sent.
    if (width <= 0 || height <= 0 || (width == options_.logicalWidth && height == options_.logicalHeight))
        return false;
    setLogicalSize(width, height);
    return true;
}

bool SdlBackend::setFullscreen(bool fullscreen) {
    if (!window_) return false;
    // Desktop mode covers the screen without changing its resolution. The new size arrives later
    // as a window event, and pollEvents then adjusts the logical size.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    base::Log::warning(std::string("SdlBackend :: the window could not ") + (fullscreen ? "fill" : "leave") +
                       " the screen: " + SDL_GetError());
    return false;
}

bool SdlBackend::fullscreen() const {
    // The desktop fullscreen flag contains this bit, so the test holds for both kinds of
    // fullscreen.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::setLogicalSize(int width, int height) {
    // Both values are divisors in the scale sums, so zero or less is refused and the previous size
    // stays.
    if (width <= 0 || height <= 0) return;
    options_.logicalWidth = width;
    options_.logicalHeight = height;
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, width, height);
}

void SdlBackend::waitForInput(std::optional<double> timeoutSeconds) {
    if (!initialisedVideo_) return;
    if (!timeoutSeconds) {
        // Passing null leaves the event in the queue, where pollEvents still finds it.
        SDL_WaitEvent(nullptr);
        return;
    }
    // Rounded up so that a short wait stays a wait: 0.0004 seconds becomes 1 ms, where cutting off
    // would give 0 and keep the caller spinning. Zero or negative times return at once.
    int ms = static_cast<int>(std::ceil(*timeoutSeconds * 1000.0));
    if (ms <= 0) return;
    SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace engine

// The SDL2 back end: the window with a renderer at the window's logical size, the atlases the
// application hands it painted and uploaded as textures, draw lists executed by an SdlCanvas,
// off-screen software drawing for screenshots, input mapped to back-end events, and the wait
// for input between frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/render/ArtSource.h"
#include "engine/render/Atlas.h"
#include "engine/render/BackendEvent.h"
#include "engine/render/PixelBox.h"
#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class SdlCanvas;

class SdlBackend : public RenderDevice {
public:
    struct Options {
        bool window = true;      // false: no window, off-screen drawing only (headless, tests)
        // The window's renderer in software even when a GPU exists. Without it the GPU renderer
        // is used unless there is no GPU or OpenGL turns out to draw on the processor
        // (llvmpipe, softpipe); BACCARAT_RENDERER=software or =gpu forces either.
        bool software = false;
        int logicalWidth = 1280;
        int logicalHeight = 720;
        std::string title = "Baccarat";
        std::string fontDirectory;  // empty: FontLibrary::defaultDirectory()
        ArtSource art;              // the atlases' painters, in the order they are painted

        static Options headless(ArtSource art) {
            Options o;
            o.window = false;
            o.art = std::move(art);
            return o;
        }
    };

    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    // A message box with one OK button, for what stops the game before any
    // window opens; needs no back end. False when none could be shown.
    static bool showError(const std::string& title, const std::string& message);
    // Whether the game runs on a phone or a tablet's own system, played by touch.
    static bool handheldPlatform();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when the window or its renderer could not be made (logged).
    bool ok() const { return ok_; }

    // Builds and uploads the next atlas; the interface atlas comes first so that a loading
    // screen can be drawn while the rest is painted. False once everything is loaded.
    bool loadNextAtlas();
    void loadAllArt() override;
    bool artLoaded() const { return nextAtlas_ >= options_.art.size(); }

    std::optional<PixelSize> spriteSize(std::string_view atlas, std::string_view sprite) override;
    std::vector<std::string> spriteNames(std::string_view atlas) override;
    PixelSize measureText(std::string_view text, FontFace face, float sizePixels) override;
    void drawFrame(const DrawList& list) override;
    RgbaImage drawOffscreen(const DrawList& list, int width, int height) override;

    // Draws the list off-screen without reading the picture back (what a software frame costs).
    bool renderOffscreen(const DrawList& list, int width, int height);
    // Draws the list off-screen at the logical size and writes it as a PNG.
    bool screenshot(const DrawList& list, const std::string& path);

    // Every event waiting, without blocking.
    std::vector<BackendEvent> pollEvents();
    // Sleeps until input arrives or `timeoutSeconds` pass (forever when nothing is given).
    void waitForInput(std::optional<double> timeoutSeconds);
    // Seconds since the back end started, for the frame pacing.
    double nowSeconds() const;

    // The atlases painted so far, in the order they were painted.
    const std::vector<std::unique_ptr<Atlas>>& atlases() const override { return atlases_; }
    PixelSize logicalSize() const override { return {options_.logicalWidth, options_.logicalHeight}; }
    int logicalWidth() const { return options_.logicalWidth; }
    int logicalHeight() const { return options_.logicalHeight; }
    // After the window changed size: the drawing takes the window's size; false when it had it.
    bool followWindowSize();
    // The drawing's size in logical pixels (a headless screen resized by its driver).
    void setLogicalSize(int width, int height);
    SDL_Window* window() const { return window_; }
    // The window over the whole screen (the desktop's size, no frame) or back in its frame;
    // false when there is no window or SDL refused.
    bool setFullscreen(bool fullscreen);
    // Whether the window covers the screen now, as the window manager has it.
    bool fullscreen() const;
    FontLibrary& fonts() { return fonts_; }
    // Whether the window is drawn by SDL's software renderer.
    bool drawsInSoftware() const { return software_; }
    // Software frames redraw only what changed since the last frame (on by default); off, every
    // frame is drawn whole, the picture a frame drawn from its changes must equal.
    void setDamageTracking(bool on);
    // The boxes the last off-screen drawing redrew, in its pixels (none when nothing changed).
    std::vector<PixelBox> lastOffscreenBoxes() const;

private:
    const Atlas* findAtlas(std::string_view name);
    bool translate(const void* sdlEvent, BackendEvent& out) const;
    float textScale() const;
    // Drops the atlas's own pixels once a texture holds them.
    void releasePixels(Atlas& atlas);
    // Makes the texture of the atlas at `index` on `canvas`: from the atlas's pixels, from the
    // texture of `holder`, or from the atlas painted again when neither has them.
    bool uploadTo(SdlCanvas& canvas, std::size_t index, const SdlCanvas* holder);
    // A canvas whose textures hold the atlases' pixels, to copy from (none with a GPU window).
    const SdlCanvas* pixelHolder() const;

    Options options_;
    FontLibrary fonts_;
    bool ok_ = false;
    bool initialisedVideo_ = false;
    bool software_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    // Off-screen drawing: a software renderer on a surface, made at the first use.
    SDL_Surface* offscreenSurface_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    std::unique_ptr<SdlCanvas> offscreenCanvas_;
    std::vector<std::unique_ptr<Atlas>> atlases_;
    std::size_t nextAtlas_ = 0;
    bool damageTracking_ = true;
    std::uint64_t startTicks_ = 0;
};

}  // namespace engine

// The browser back end: a WebGL 2 context on the page's canvas, the atlases the application
// hands it painted and uploaded once, draw lists executed by a WebCanvas into the canvas
// (letterboxed to the logical size, at the device's pixel ratio) or into an off-screen
// framebuffer for screenshots, and the page's pointer and key input mapped to back-end events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebFonts.h"
#include "engine/render/ArtSource.h"
#include "engine/render/Atlas.h"
#include "engine/render/BackendEvent.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class WebBackend : public RenderDevice {
public:
    // Whether frames are drawn from their damage over the last frame's pixels (kept by the
    // canvas) rather than whole.
    static constexpr bool DRAWN_FROM_DAMAGE = true;

    struct Options {
        std::string canvasSelector = "#game";
        int logicalWidth = 1280;
        int logicalHeight = 720;
        std::string fontDirectory = "/data/fonts";
        ArtSource art;  // the atlases' painters, in the order they are painted
    };

    explicit WebBackend(Options options);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // False when WebGL 2 could not be had (logged).
    bool ok() const { return ok_; }

    // Paints and uploads the next atlas; false once everything is loaded.
    bool loadNextAtlas();
    void loadAllArt() override;
    // Every atlas painted, and painted again where a font it needed has arrived since.
    bool artLoaded() const { return nextAtlas_ >= options_.art.size() && repaints_.empty(); }

    std::optional<PixelSize> spriteSize(std::string_view atlas, std::string_view sprite) override;
    std::vector<std::string> spriteNames(std::string_view atlas) override;
    PixelSize measureText(std::string_view text, FontFace face, float sizePixels) override;
    PixelSize logicalSize() const override { return {options_.logicalWidth, options_.logicalHeight}; }
    const std::vector<std::unique_ptr<Atlas>>& atlases() const override { return atlases_; }
    void drawFrame(const DrawList& list) override;
    // Draws the list whole on the canvas, as drawFrame() drew it from its damage, leaving what is
    // tracked as it was; answers how many pixels drawFrame() drew (to check one against the other).
    std::int64_t drawWhole(const DrawList& list);
    RgbaImage drawOffscreen(const DrawList& list, int width, int height) override;
    // Draws the list off-screen at the logical size and writes it as a PNG.
    bool screenshot(const DrawList& list, const std::string& path);

    // The canvas's size on the page in CSS pixels and the device's pixels per CSS pixel; the
    // drawing buffer follows, so the picture is sharp on any screen.
    void resize(double cssWidth, double cssHeight, double devicePixelRatio);
    // An input event from the page, in CSS pixels from the canvas's top left; pointers are
    // mapped through the letterbox into logical pixels.
    void queueEvent(BackendEvent::Type type, float cssX, float cssY, int pointerId);
    // A point of the page (CSS pixels from the canvas's top left) in the game's screen pixels.
    Vec2 toLogical(float cssX, float cssY) const;
    std::vector<BackendEvent> pollEvents();

    WebFonts& fonts() { return fonts_; }
    // A font file arrived in the font folder: text is set again from the faces there, and the
    // atlases painted without a face they needed are painted again (one a turn, as at start).
    void fontsArrived();
    int lastDrawCalls() const;

private:
    const Atlas* findAtlas(std::string_view name);
    // The logical drawing's place in a buffer of that size: scale and letterbox offsets.
    void fit(int width, int height, float& scale, float& offsetX, float& offsetY) const;
    WebCanvas::Target canvasTarget() const;

    Options options_;
    WebFonts fonts_;
    bool ok_ = false;
    int context_ = 0;
    std::unique_ptr<WebCanvas> canvas_;
    std::vector<std::unique_ptr<Atlas>> atlases_;
    std::size_t nextAtlas_ = 0;
    std::vector<std::size_t> lacking_;   // atlases painted without a face they needed
    std::vector<std::size_t> repaints_;  // atlases to paint again, last first
    double cssWidth_ = 0;
    double cssHeight_ = 0;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    std::vector<BackendEvent> events_;
};

}  // namespace engine

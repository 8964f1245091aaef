// The SDL2 back end: the game's window with a renderer scaled to a 16:9 logical size, the
// procedural atlases uploaded as textures, execution of draw lists (sprites with tint and
// rotation, nine slices, fills, text through SDL_ttf, clipping), off-screen software drawing
// for screenshots, input mapped to back-end events, and the wait for input between frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/BackendEvent.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderDevice.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Executes draw lists on one SDL renderer, with its own copies of the atlas textures and a
// cache of rendered text lines.
class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void upload(const Atlas& atlas);
    // The surface a software renderer draws on: translucent fills are blended straight into it,
    // several times faster than the renderer would.
    void drawDirectlyOn(SDL_Surface* target) { target_ = target; }
    // `textScale`: output pixels per logical pixel, so text is rasterised at the size it is shown.
    void draw(const DrawList& list, float textScale);
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct AtlasTexture {
        const Atlas* atlas = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // software drawing: the source of pre-scaled copies
    };
    struct ScaledSprite {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        std::size_t pixels = 0;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
        bool baked = false;  // drawn in its colour already
    };

    void drawSprite(const SpriteCommand& c);
    // The swept share of a radially filled sprite, as a fan of textured triangles.
    void drawRadial(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    SDL_Texture* scaledSprite(const AtlasTexture& atlas, const SpriteFrame& frame, const SpriteCommand& c, int w,
                              int h);
    void drawText(const TextCommand& c, float textScale);
    const TextTexture* textTexture(const std::string& text, FontFace face, int sizePixels, int outline, Rgba tint);
    void blitText(const TextTexture& text, Rgba tint, const SDL_FRect& dst);
    SDL_Texture* swatchTexture(Rgba color, int w, int h);
    // Draws `src` of `texture` into `dst`, only as much of it as can be seen.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);
    // Software drawing of a piece of a sprite drawn without a copy: a fill when the piece is of
    // one colour, else the visible part of it.
    void copyLarge(const AtlasTexture& atlas, const SDL_Rect& src, const SDL_FRect& dst, Rgba tint);
    void fillRect(const PixelRect& dest, Rgba color);
    void blendOnTarget(const PixelRect& dest, Rgba color);
    PixelRect visibleBounds() const;
    // The colour of every pixel of `src` when they are all the same (remembered per piece).
    std::optional<Rgba> uniformColour(const AtlasTexture& atlas, const SDL_Rect& src);
    void applyClip();
    void trimTextCache();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, AtlasTexture> atlases_;
    std::unordered_map<std::string, std::string> atlasOfSprite_;  // for lookups by sprite name alone
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_map<std::string, ScaledSprite> scaled_;
    std::unordered_map<std::string, std::optional<Rgba>> uniform_;
    bool software_ = false;
    std::unordered_set<std::string> reportedMissing_;
    std::vector<PixelRect> clips_;
    std::uint64_t frame_ = 0;
    std::size_t scaledPixels_ = 0;  // of the copies in scaled_
    SDL_Surface* target_ = nullptr;
    std::size_t maxCopyPixels_ = 0;  // the output's area: larger sprites are drawn directly
};

class SdlBackend : public RenderDevice {
public:
    struct Options {
        bool window = true;      // false: no window, off-screen drawing only (headless, tests)
        bool software = false;   // the window's renderer in software even when a GPU exists
        int logicalWidth = 1280;
        int logicalHeight = 720;
        std::string title = "Baccarat";
        std::string fontDirectory;  // empty: FontLibrary::defaultDirectory()

        static Options headless() {
            Options o;
            o.window = false;
            return o;
        }
    };

    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    // A message box with one OK button, for what stops the game before any
    // window opens; needs no back end. False when none could be shown.
    static bool showError(const std::string& title, const std::string& message);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when the window or its renderer could not be made (logged).
    bool ok() const { return ok_; }

    // Builds and uploads the next atlas; the interface atlas comes first so that a loading
    // screen can be drawn while the rest is painted. False once everything is loaded.
    bool loadNextAtlas();
    void loadAllArt();
    bool artLoaded() const { return nextAtlas_ >= ATLAS_COUNT; }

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
    const std::vector<std::unique_ptr<Atlas>>& atlases() const { return atlases_; }
    int logicalWidth() const { return options_.logicalWidth; }
    int logicalHeight() const { return options_.logicalHeight; }
    FontLibrary& fonts() { return fonts_; }

private:
    static constexpr int ATLAS_COUNT = 4;

    const Atlas* findAtlas(std::string_view name);
    bool translate(const void* sdlEvent, BackendEvent& out) const;
    float textScale() const;

    Options options_;
    FontLibrary fonts_;
    bool ok_ = false;
    bool initialisedVideo_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    // Off-screen drawing: a software renderer on a surface, made at the first use.
    SDL_Surface* offscreenSurface_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    std::unique_ptr<SdlCanvas> offscreenCanvas_;
    std::vector<std::unique_ptr<Atlas>> atlases_;
    int nextAtlas_ = 0;
    std::uint64_t startTicks_ = 0;
};

}  // namespace engine

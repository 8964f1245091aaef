// Execution of draw lists on one SDL renderer: sprites with tint and rotation, nine slices,
// radial fills, solid fills, text through SDL_ttf and clipping, with its own copies of the
// atlas textures and caches of rendered text and scaled sprites. On a software renderer the
// atlas textures are the only copy of the art's pixels, read back through the texture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Executes draw lists on one SDL renderer, with its own copies of the atlas textures and a
// cache of rendered text lines.
class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Makes the atlas's texture from its pixels, or, when the atlas no longer holds them (see
    // holdsPixels), from the texture of the same atlas in `pixelsFrom`. False when it cannot.
    bool upload(const Atlas& atlas, const SdlCanvas* pixelsFrom = nullptr);
    // Whether the textures keep pixels that can be read back (software drawing), so the atlas
    // needs no copy of its own once uploaded.
    bool holdsPixels() const { return software_; }
    // The surface a software renderer draws on: translucent fills are blended straight into it,
    // several times faster than the renderer would.
    void drawDirectlyOn(SDL_Surface* target) { target_ = target; }
    // `textScale`: output pixels per logical pixel, so text is rasterised at the size it is shown.
    void draw(const DrawList& list, float textScale);
    SDL_Renderer* renderer() const { return renderer_; }
    // The 32-bit layout of the textures and of the surfaces drawn on.
    static std::uint32_t pixelFormat();

private:
    struct AtlasTexture {
        const Atlas* atlas = nullptr;
        SDL_Texture* texture = nullptr;  // streaming on a software renderer, so it can be read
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
        std::uint8_t bakedAlpha = 255;  // and in this alpha (255: the alpha is applied as it is drawn)
    };

    void drawSprite(const SpriteCommand& c);
    // The swept share of a radially filled sprite, as a fan of textured triangles.
    void drawRadial(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    // A nine-sliced sprite turned by its rotation: each piece turned about the sprite's centre.
    void drawTurnedSlices(SDL_Texture* texture, const SpriteFrame& frame, const SpriteCommand& c);
    void drawAdditive(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    // Calls draw(source piece, destination piece) for each of a sliced frame's nine pieces.
    template <class Draw>
    void forEachSlice(const SpriteFrame& frame, const PixelRect& dest, Draw draw) const;
    // A copy of the sprite at that size (in its tint, or untinted), made when it was asked for
    // in the frame before too: a sprite whose size or tint animates is drawn without one.
    SDL_Texture* scaledSprite(const AtlasTexture& atlas, const SpriteFrame& frame, const SpriteCommand& c, int w,
                              int h, bool inItsTint);
    // Whether `key` was asked for earlier in this frame or in the one before (remembered now).
    bool askedBefore(const std::string& key);
    // Whether a full-screen opaque sprite covers the whole output first, so no clear is needed.
    bool coveredByFirstSprite(const DrawList& list);
    const SpriteFrame* findFrame(const SpriteCommand& c, const AtlasTexture** source);
    void drawText(const TextCommand& c, float textScale);
    const TextTexture* textTexture(const std::string& text, FontFace face, int sizePixels, int outline, Rgba tint);
    // Draws the line at `upright`, turned as the command asks.
    void blitText(const TextTexture& text, Rgba tint, const SDL_FRect& upright, const TextCommand& c);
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
    std::unordered_map<std::string, std::uint64_t> copyWanted_;  // frame a copy at that size was last asked for
    std::unordered_map<std::string, std::optional<Rgba>> uniform_;
    bool software_ = false;
    std::unordered_set<std::string> reportedMissing_;
    std::vector<PixelRect> clips_;
    std::uint64_t frame_ = 0;
    std::size_t scaledPixels_ = 0;  // of the copies in scaled_
    SDL_Surface* target_ = nullptr;
    std::size_t maxCopyPixels_ = 0;  // the output's area: larger sprites are drawn directly
    int viewportX_ = 0;  // the renderer's drawing area in output pixels (the letterbox's offset)
    int viewportY_ = 0;
};

}  // namespace engine

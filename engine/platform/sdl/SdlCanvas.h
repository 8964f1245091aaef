// Execution of draw lists on one SDL renderer: sprites with tint and rotation, nine slices,
// radial fills, solid fills, text through SDL_ttf and clipping, with its own copies of the
// atlas textures and caches of rendered text and scaled sprites.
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

    void upload(const Atlas& atlas);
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

}  // namespace engine

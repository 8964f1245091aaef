// Execution of draw lists on one SDL renderer: sprites with tint and rotation, nine slices,
// radial fills, solid fills, text through SDL_ttf and clipping, with its own copies of the
// atlas textures and a cache of rendered text. On a software renderer the atlas textures are
// the only copy of the art's pixels, and the frame is composed straight into the surface drawn
// on with our own pixel loops, redrawing only where the draw list changed since the last frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/PixelLoops.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelBox.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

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
    // The surface a software renderer draws on: the frame is composed straight into it.
    void drawDirectlyOn(SDL_Surface* target) { target_ = target; }
    // `textScale`: output pixels per logical pixel, so text is rasterised at the size it is shown.
    void draw(const DrawList& list, float textScale);
    // The boxes of the output the last draw changed (output pixels): the whole output unless
    // software drawing redrew only what changed; none when nothing did.
    const std::vector<PixelBox>& drawnBoxes() const { return drawn_; }
    // The next frame is drawn whole: the output's pixels were lost or changed behind our back.
    void invalidate() { damage_.invalidate(); }
    // Off: every software frame is drawn whole (to compare with a frame drawn from its damage).
    void setDamageTracking(bool on) { tracking_ = on; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The 32-bit layout of the textures and of the surfaces drawn on.
    static std::uint32_t pixelFormat();

private:
    struct AtlasTexture {
        const Atlas* atlas = nullptr;
        SDL_Texture* texture = nullptr;  // streaming on a software renderer, so it can be read
        pixels::Plane plane;             // its pixels, on a software renderer
        std::vector<std::string> slotShown;  // the sprite each of the atlas's slots holds now
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    // A line of text as coverage, for software drawing: one byte a pixel.
    struct TextMask {
        std::vector<std::uint8_t> alpha;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    // A sprite stretched to a size, for software drawing: drawn one to one afterwards.
    struct StretchedCopy {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    // One piece of a sprite on the output: a rectangle of the atlas over a box of pixels.
    struct Piece {
        pixels::SourceRect from;
        PixelBox place;
    };
    // Where a piece of text is drawn on the output, in which colour.
    struct TextPlacement {
        const TextMask* mask = nullptr;
        int x = 0;
        int y = 0;
        Rgba color;
    };

    // ---- through the renderer (a GPU; in software, radial and added pictures, sliced ones turned, turned text)
    void drawWithRenderer(const DrawList& list, float textScale);
    void drawSprite(const SpriteCommand& c);
    void drawRadial(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    // A nine-sliced sprite turned by its rotation: each piece turned about the sprite's centre.
    void drawTurnedSlices(SDL_Texture* texture, const SpriteFrame& frame, const SpriteCommand& c);
    void drawAdditive(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    void drawTurned(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    // Calls draw(source piece, destination piece) for each of a sliced frame's nine pieces.
    template <class Draw>
    void forEachSlice(const SpriteFrame& frame, const PixelRect& dest, Draw draw) const;
    bool coveredByFirstSprite(const DrawList& list);
    const SpriteFrame* findFrame(const SpriteCommand& c, const AtlasTexture** source);
    // Paints the sprite into its slot's place unless the place holds it already.
    void showInSlot(AtlasTexture& atlas, const SpriteFrame& frame, const std::string& sprite);
    // The frame, reporting once a sprite its painted atlas lacks.
    const SpriteFrame* frameToDraw(const SpriteCommand& c, const AtlasTexture** source);
    void drawText(const TextCommand& c, float textScale);
    const TextTexture* textTexture(const std::string& text, FontFace face, int sizePixels, int outline);
    // Draws the line at `upright`, turned as the command asks.
    void blitText(const TextTexture& text, Rgba tint, const SDL_FRect& upright, const TextCommand& c);
    // Draws `src` of `texture` into `dst`, only as much of it as can be seen.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);
    void fillRect(const PixelRect& dest, Rgba color);
    PixelRect visibleBounds() const;
    void applyClip();

    // ---- composed in software with our own loops
    void drawInSoftware(const DrawList& list, float textScale);
    // Draws every command of the list that reaches into `box`, clipped to it.
    void composeBox(const DrawList& list, const PixelBox& box, float textScale);
    void softSprite(const SpriteCommand& c, const PixelBox& visible);
    void softText(const TextCommand& c, float textScale, const PixelBox& visible);
    // A sprite drawn through the renderer, clipped to `visible`.
    void throughRenderer(const SpriteCommand& c, const PixelBox& visible);
    // Narrows the renderer's drawing to `visible` (output pixels).
    void clipRendererTo(const PixelBox& visible);
    // Whether a logical pixel is a whole number of output pixels, the same both ways.
    bool wholeScale() const;
    // The box grown to whole logical pixels (under wholeScale()).
    PixelBox onLogicalGrid(const PixelBox& box) const;
    // Output pixels a logical pixel spans: how far the renderer's rounding can reach.
    int rendererSlack() const { return static_cast<int>(std::ceil(std::max(scaleX_, scaleY_))); }
    // Whatever the renderer still holds is drawn, so that the next pixels land on top of it.
    void flushRenderer();
    // Where a command writes on the output (before clipping), for the damage.
    PixelBox boundsOf(const DrawList& list, const DrawCommand& command, float textScale);
    PixelBox toOutput(const PixelRect& r) const;  // the pixels a rectangle's edges enclose
    PixelBox clipToOutput(const PixelRect& r) const;  // every pixel a clip touches
    // A sprite's pieces on the output: one, or nine for a sliced frame.
    std::vector<Piece> piecesOf(const SpriteFrame& frame, const SpriteCommand& c, PixelBox& place) const;
    bool drawnByRenderer(const SpriteCommand& c, const SpriteFrame& frame) const;
    // A turned or mirrored picture (not sliced, added or swept) drawn by our own loop.
    bool turnedInSoftware(const SpriteCommand& c, const SpriteFrame& frame) const;
    pixels::Turn turnOf(const SpriteCommand& c) const;  // where it goes on the output
    std::vector<TextPlacement> placeText(const TextCommand& c, float textScale);
    const TextMask* textMask(const std::string& text, FontFace face, int sizePixels, int outline);
    // The sprite stretched to its place's size, when that size was asked for the frame before too.
    const StretchedCopy* stretchedCopy(const AtlasTexture& source, const SpriteCommand& c,
                                       const std::vector<Piece>& pieces, const PixelBox& place);
    // Whether `key` was asked for earlier in this frame or in the one before (remembered now).
    bool askedBefore(const std::string& key);
    std::optional<std::uint32_t> uniformColour(AtlasTexture& atlas, const pixels::SourceRect& from);
    void trimCaches();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, AtlasTexture> atlases_;
    std::unordered_map<std::string, std::string> atlasOfSprite_;  // for lookups by sprite name alone
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_map<std::string, TextMask> masks_;
    std::unordered_map<std::string, StretchedCopy> copies_;
    std::unordered_map<std::string, std::uint64_t> copyWanted_;  // frame a copy at that size was last asked for
    // Per atlas, pieces known to be of one colour (or not), by their rectangle.
    std::unordered_map<const Atlas*, std::unordered_map<std::uint64_t, std::optional<std::uint32_t>>> uniform_;
    bool software_ = false;
    std::unordered_set<std::string> reportedMissing_;
    std::vector<PixelRect> clips_;
    std::uint64_t frame_ = 0;
    std::size_t copyPixels_ = 0;  // of the copies in copies_
    SDL_Surface* target_ = nullptr;
    pixels::Plane plane_;  // the target's pixels while a software frame is composed
    std::size_t maxCopyPixels_ = 0;  // the output's area: larger sprites are drawn directly
    float scaleX_ = 1;  // output pixels per logical pixel
    float scaleY_ = 1;
    int viewportX_ = 0;  // the renderer's drawing area in output pixels (the letterbox's offset)
    int viewportY_ = 0;
    bool rendererPending_ = false;  // the renderer holds drawing not yet done on the target
    FrameDamage damage_;
    bool tracking_ = true;
    std::vector<PixelBox> drawn_;
    // What the last software frame was drawn on, so that another surface or scale starts whole.
    const void* lastPixels_ = nullptr;
    PixelBox lastOutput_;
    float lastScaleX_ = 0;
    float lastScaleY_ = 0;
    float lastTextScale_ = 0;
};

}  // namespace engine

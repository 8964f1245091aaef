// Execution of draw lists with WebGL 2: every command becomes textured triangles in one
// vertex stream, drawn in as few calls as the textures allow. The atlases are uploaded once,
// premultiplied; fills and text come from a second texture holding a white block and the
// text lines drawn lately, rasterised by the fonts at the size they are shown. Clips are
// scissor rectangles; tint and alpha are vertex colours. A frame drawn from its damage keeps
// the last frame's pixels (the canvas's drawing buffer is preserved) and draws the list again
// only inside the boxes that changed, each batch scissored to its clip and the box.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelBox.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class WebCanvas {
public:
    // Needs the WebGL 2 context current.
    explicit WebCanvas(TextRasterizer& fonts);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    bool ok() const { return program_ != 0; }
    // Makes the atlas's texture from its pixels; false when it has none or WebGL refuses.
    bool upload(const Atlas& atlas);

    // Where the drawing goes in the bound framebuffer: `outputWidth` × `outputHeight` pixels,
    // holding the logical drawing scaled by `scale` and offset by (`offsetX`, `offsetY`)
    // pixels from the top left; the rest is cleared to black.
    struct Target {
        int outputWidth = 0;
        int outputHeight = 0;
        float scale = 1;
        float offsetX = 0;
        float offsetY = 0;
        bool flipY = false;  // framebuffers read back top row first
    };
    // Draws the whole list: the buffer's damage is not tracked (an off-screen frame).
    void draw(const DrawList& list, const Target& target) { draw(list, target, false); }
    // Draws only what changed since the last frame drawn here from its damage, into a buffer
    // that kept that frame's pixels; the whole list when they cannot be known.
    void drawFromDamage(const DrawList& list, const Target& target) { draw(list, target, true); }
    // The next frame drawn from damage is drawn whole: the buffer no longer holds the last one.
    void invalidate() { damage_.invalidate(); }
    // The output pixels the last frame drew (one box: the whole drawing).
    const std::vector<PixelBox>& lastBoxes() const { return boxes_; }

    // Drops every text line drawn so far (between frames): the fonts changed.
    void forgetText() { resetTextTexture(); }
    // The atlases' shared places are painted again when next drawn (their fonts have arrived).
    void forgetSlots() {
        for (auto& [name, entry] : atlases_) entry.slotShown.assign(entry.slotShown.size(), std::string());
    }

    // Draw calls and triangles of the last frame, for the figures.
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint32_t colour;  // premultiplied RGBA bytes
    };
    struct AtlasTexture {
        const Atlas* atlas = nullptr;
        unsigned texture = 0;
        std::vector<std::string> slotShown;  // the sprite each of the atlas's slots holds now
    };
    // Paints the sprite into its slot's place unless the place holds it already.
    void showInSlot(AtlasTexture& atlas, const SpriteFrame& frame, const std::string& sprite);
    struct TextLine {
        int x = 0, y = 0, w = 0, h = 0;  // in the text texture
        std::uint64_t lastUsed = 0;
    };
    // Triangles of one texture under one scissor, drawn once in every box of the frame.
    struct Batch {
        unsigned texture = 0;
        std::size_t first = 0;
        std::size_t count = 0;
        PixelBox scissor;  // output pixels, top row first
        PixelBox bounds;   // the output pixels its triangles can touch
    };

    void draw(const DrawList& list, const Target& target, bool fromDamage);
    // Where a command writes, in output pixels (before its clip); empty when it writes nothing.
    PixelBox boundsOf(const DrawList& list, const DrawCommand& command);
    // A rectangle of the drawing in output pixels, cut to the drawing's area.
    PixelBox toOutput(const PixelRect& r) const;
    PixelBox drawingArea() const;
    // The text line's place and size in the drawing's units (before any turn).
    PixelRect textBody(const TextCommand& c, int w, int h) const;

    void drawSprite(const SpriteCommand& c);
    void drawRadial(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    void drawText(const TextCommand& c);
    void fill(const PixelRect& r, Rgba colour);
    // One textured rectangle with texture coordinates in texels of the bound texture, turned
    // clockwise by `degrees` about (pivotX, pivotY).
    void quad(unsigned texture, float texW, float texH, const PixelRect& dest, float u0, float v0, float u1, float v1,
              std::uint32_t colour, float degrees = 0, float pivotX = 0, float pivotY = 0);
    void use(unsigned texture);
    // Ends the batch being filled.
    void flush();
    // Draws every batch so far in each box of the frame and empties them.
    void drawBatches();
    void applyClip();
    const TextLine* textLine(const std::string& text, FontFace face, int sizePixels, int outline);
    // Empties the text texture (the batch drawn first), keeping its white block.
    void resetTextTexture();
    // Draws the white block into the text texture's corner and starts its shelves after it.
    void putWhiteBlock();

    TextRasterizer& fonts_;
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    int scaleLocation_ = -1;
    int offsetLocation_ = -1;
    unsigned textTexture_ = 0;
    std::unordered_map<std::string, AtlasTexture> atlases_;
    std::unordered_map<std::string, TextLine> lines_;
    std::unordered_set<std::string> reportedMissing_;
    // The text texture is filled in shelves, left to right, top to bottom.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    unsigned batchTexture_ = 0;  // the texture of the batch being filled
    std::size_t batchFirst_ = 0;
    PixelBox scissor_;
    std::vector<PixelRect> clips_;
    Target target_;
    FrameDamage damage_;
    Target damageTarget_;  // where the frames drawn from damage went
    std::vector<PixelBox> boxes_;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine

// Execution of draw lists with WebGL 2: every command becomes textured triangles in one
// vertex stream, drawn in as few calls as the textures allow. The atlases are uploaded once,
// premultiplied; fills and text come from a second texture holding a white block and the
// text lines drawn lately, rasterised by the fonts at the size they are shown. Clips are
// scissor rectangles; tint and alpha are vertex colours.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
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
    void draw(const DrawList& list, const Target& target);

    // Drops every text line drawn so far (between frames): the fonts changed.
    void forgetText() { resetTextTexture(); }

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
    };
    struct TextLine {
        int x = 0, y = 0, w = 0, h = 0;  // in the text texture
        std::uint64_t lastUsed = 0;
    };

    void drawSprite(const SpriteCommand& c);
    void drawRadial(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c);
    void drawText(const TextCommand& c);
    void fill(const PixelRect& r, Rgba colour);
    // One textured rectangle with texture coordinates in texels of the bound texture, turned
    // clockwise by `degrees` about (pivotX, pivotY).
    void quad(unsigned texture, float texW, float texH, const PixelRect& dest, float u0, float v0, float u1, float v1,
              std::uint32_t colour, float degrees = 0, float pivotX = 0, float pivotY = 0);
    void use(unsigned texture);
    void flush();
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
    unsigned boundTexture_ = 0;
    std::vector<PixelRect> clips_;
    Target target_;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine

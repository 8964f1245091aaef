/*
 * Draws a display list with OpenGL ES 3 as textured, tinted triangles, sprites, plain fills and
 * text alike. Each command appends vertices in canvas units to one shared array, and a change of
 * texture or clip closes the current run into a batch. The batches are then uploaded together and
 * replayed inside every screen box that needs repainting. Pictures come from uploaded atlases,
 * while text lines are rasterised on demand and kept in one shared texture. Because batches are
 * drawn late, pixels they sample may be overwritten only after flush() and drawBatches(), in that
 * order.
 */
#include "engine/platform/web/WebCanvas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "engine/render/RadialFan.h"

namespace engine {
namespace {

// The text texture: big enough for every line a busy frame shows at a phone's or a desktop's
// resolution; when it fills up it is emptied and the lines still shown are drawn again.
constexpr int TEXT_TEXTURE_SIZE = 2048;
// A white block in its corner, sampled at its middle for plain fills.
constexpr int WHITE_BLOCK = 4;

// The version directive has to be the very first thing in the source, so the raw string opens on
// the same line. Positions arrive in canvas units; the two uniforms set by draw() carry them to
// clip space.
constexpr const char* VERTEX_SHADER = R"(#version 300 es
uniform vec2 uScale;
uniform vec2 uOffset;
in vec2 aPosition;
in vec2 aTexCoord;
in vec4 aColour;
out vec2 vTexCoord;
out vec4 vColour;
void main() {
    vTexCoord = aTexCoord;
    vColour = aColour;
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
}
)";

// Textures and colours are premultiplied, so the tint of a straight-alpha picture is a product.
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 outColour;
void main() {
    outColour = texture(uTexture, vTexCoord) * vColour;
}
)";

// Adding 127 before dividing by 255 rounds to the nearest value: red 200 at alpha 128 gives (25600
// + 127) / 255 = 100. Red goes in the lowest byte, so on a little-endian machine the bytes lie in
// memory as r, g, b, a, the order in which the vertex attribute reads them.
std::uint32_t premultiplied(Rgba c) {
    const std::uint32_t a = c.a;
    const std::uint32_t r = (c.r * a + 127) / 255;
    const std::uint32_t g = (c.g * a + 127) / 255;
    const std::uint32_t b = (c.b * a + 127) / 255;
    return r | (g << 8) | (b << 16) | (a << 24);
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Returns 0 after logging the driver's message when the source is rejected; the failed shader is
// already deleted by then, so the caller has nothing to release for it.
unsigned compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        base::Log::error(std::string("WebCanvas :: a shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The numbers come first and the text last, so no character in the text can be mistaken for a
// separator. Face value 0 at size 24 with outline 1 and the text Play gives "0/24/1|Play". An
// outlined line and its plain body are therefore separate entries.
std::string textKey(const std::string& text, FontFace face, int size, int outline) {
    return std::to_string(static_cast<int>(face)) + "/" + std::to_string(size) + "/" + std::to_string(outline) + "|" +
           text;
}

}  // namespace

WebCanvas::WebCanvas(TextRasterizer& fonts) : fonts_(fonts) {
    const unsigned vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    // On any failure up to linking the constructor returns before program_ is set, and draw() does
    // nothing while program_ is zero.
    if (!vs || !fs) return;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect only at link time, so they are bound before glLinkProgram. They have
    // to match the indices 0, 1 and 2 given to the vertex attributes below.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aTexCoord");
    glBindAttribLocation(program, 2, "aColour");
    glLinkProgram(program);
    // A deleted shader that is still attached lives on until its program goes, so these calls
    // leave the linked program intact and nothing to clean up later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        base::Log::error("WebCanvas :: the shaders do not link");
        glDeleteProgram(program);
        return;
    }
    program_ = program;
    scaleLocation_ = glGetUniformLocation(program_, "uScale");
    offsetLocation_ = glGetUniformLocation(program_, "uOffset");

    glGenVertexArrays(1, &vertexArray_);
    // The vertex array records the attribute layout together with the buffer bound at each
    // glVertexAttribPointer call, so the buffer has to be bound before the pointers are set.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // The colour is four bytes in the vertex; GL_TRUE maps 0..255 to 0..1, so the shader can
    // multiply by it directly.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));

    glGenTextures(1, &textTexture_);
    glBindTexture(GL_TEXTURE_2D, textTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TEXT_TEXTURE_SIZE, TEXT_TEXTURE_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A texture made without pixels starts transparent: only the white block is drawn in.
    putWhiteBlock();
}

// The deletions need the GL context in which these objects were made to be current.
WebCanvas::~WebCanvas() {
    for (auto& [name, entry] : atlases_) glDeleteTextures(1, &entry.texture);
    if (textTexture_) glDeleteTextures(1, &textTexture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (program_) glDeleteProgram(program_);
}

// Empties the text texture and forgets every cached line, which ends the life of any TextLine
// pointer handed out before. It can run in the middle of a frame, when textLine() finds no room.
void WebCanvas::resetTextTexture() {
    // What was queued samples lines about to go: it is drawn first.
    flush();
    // Has to come before the texture is cleared, or queued text and fills would sample blank
    // pixels.
    drawBatches();
    lines_.clear();
    // Lines drawn again land elsewhere in the texture: the frame after is drawn whole.
    damage_.invalidate();
    // Cleared to transparent, with the white block for fills in the corner.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(TEXT_TEXTURE_SIZE) * 4 * 64, 0);
    // Cleared in strips of 64 rows, 2048 / 64 = 32 uploads from one buffer of half a megabyte,
    // instead of a single 16 MB one. The texture size has to stay a multiple of 64 for the strips
    // to end exactly at its edge.
    glBindTexture(GL_TEXTURE_2D, textTexture_);
    for (int y = 0; y < TEXT_TEXTURE_SIZE; y += 64)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, TEXT_TEXTURE_SIZE, 64, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    putWhiteBlock();
}

// Also restarts the shelf packer. With a block of 4 the next free x is 6 on a shelf at y 0, which
// keeps a gap between the block and the first line.
void WebCanvas::putWhiteBlock() {
    glBindTexture(GL_TEXTURE_2D, textTexture_);
    std::vector<std::uint8_t> white(WHITE_BLOCK * WHITE_BLOCK * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, WHITE_BLOCK, WHITE_BLOCK, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    shelfX_ = WHITE_BLOCK + 2;
    shelfY_ = 0;
    shelfHeight_ = WHITE_BLOCK;
}

// Makes a texture from the atlas's straight-alpha pixels and files it under the atlas's name,
// replacing an earlier one of that name. It returns false, with an error logged, if the pixel
// count does not match the size or GL reports an error.
bool WebCanvas::upload(const Atlas& atlas) {
    if (atlas.rgba.size() != static_cast<std::size_t>(atlas.width) * atlas.height * 4) {
        base::Log::error("WebCanvas :: atlas " + atlas.name + " has no pixels to upload");
        return false;
    }
    // Premultiplied once here, so that filtering never pulls the colour of a transparent
    // neighbour into an edge.
    std::vector<std::uint8_t> pixels(atlas.rgba.size());
    for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) {
        const unsigned a = atlas.rgba[i + 3];
        pixels[i] = static_cast<std::uint8_t>((atlas.rgba[i] * a + 127) / 255);
        pixels[i + 1] = static_cast<std::uint8_t>((atlas.rgba[i + 1] * a + 127) / 255);
        pixels[i + 2] = static_cast<std::uint8_t>((atlas.rgba[i + 2] * a + 127) / 255);
        pixels[i + 3] = static_cast<std::uint8_t>(a);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Checked before atlases_ is touched, so a failed upload leaves the earlier texture of the
    // same name in use.
    if (glGetError() != GL_NO_ERROR) {
        base::Log::error("WebCanvas :: cannot make the texture of atlas " + atlas.name);
        glDeleteTextures(1, &texture);
        return false;
    }
    // The entry keeps the address of the atlas, not a copy: the caller has to keep that object
    // alive and in place for as long as its sprites are drawn. The slot records start afresh
    // because the new texture holds none of the sprites painted into the old one.
    AtlasTexture& entry = atlases_[atlas.name];
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry = AtlasTexture{&atlas, texture, std::vector<std::string>(atlas.slots.size())};
    // Sprites of this atlas were drawn as nothing, or from its earlier pixels.
    damage_.invalidate();
    return true;
}

// Some frames share a place in the atlas, a slot, that is painted when a sprite needs it. This
// paints the wanted sprite there unless the slot already holds it, so sprites taking turns in one
// slot within a frame cost a repaint and an early draw at each change.
void WebCanvas::showInSlot(AtlasTexture& atlas, const SpriteFrame& frame, const std::string& sprite) {
    const auto slot = static_cast<std::size_t>(frame.slot);
    if (slot >= atlas.slotShown.size() || atlas.slotShown[slot] == sprite) return;
    std::vector<std::uint8_t> pixels = paintSlot(atlas.atlas->slots[slot], sprite, fonts_);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * a + 127) / 255);
    }
    // What was queued may sample the sprite the place held until now: it is drawn first.
    flush();
    drawBatches();
    // The upload covers the frame and a border of one pixel on each side, so paintSlot has to
    // return (w + 2) * (h + 2) pixels. The border gives linear filtering this sprite's own
    // neighbours at the edge.
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, frame.x - 1, frame.y - 1, frame.w + 2, frame.h + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    atlas.slotShown[slot] = sprite;
}

// The part of the output inside the letterbox, in output pixels. The bars are taken to be equal on
// opposite sides: an output 800 high with offsetY 40 and scale 2 holds 360 canvas units, and the
// box runs from y 40 to 760.
PixelBox WebCanvas::drawingArea() const {
    const float w = (target_.outputWidth - 2 * target_.offsetX) / target_.scale;
    const float h = (target_.outputHeight - 2 * target_.offsetY) / target_.scale;
    const PixelBox buffer{0, 0, target_.outputWidth, target_.outputHeight};
    const auto x0 = static_cast<int>(std::floor(target_.offsetX));
    const auto y0 = static_cast<int>(std::floor(target_.offsetY));
    return PixelBox{x0, y0, static_cast<int>(std::ceil(target_.offsetX + w * target_.scale)),
                    static_cast<int>(std::ceil(target_.offsetY + h * target_.scale))}
        .intersect(buffer);
}

PixelBox WebCanvas::toOutput(const PixelRect& r) const {
    // Written as a negated comparison so that a width or height that is not a number also gives an
    // empty box.
    if (!(r.w > 0) || !(r.h > 0)) return PixelBox{};
    const PixelBox box{static_cast<int>(std::floor(target_.offsetX + r.x * target_.scale)),
                       static_cast<int>(std::floor(target_.offsetY + r.y * target_.scale)),
                       static_cast<int>(std::ceil(target_.offsetX + (r.x + r.w) * target_.scale)),
                       static_cast<int>(std::ceil(target_.offsetY + (r.y + r.h) * target_.scale))};
    return box.intersect(drawingArea());
}

// Text is measured in output pixels but laid out in canvas units, hence the division by the scale.
PixelRect WebCanvas::textBody(const TextCommand& c, int w, int h) const {
    return c.lineIn(w / target_.scale, h / target_.scale);
}

// Tells the damage tracker which output pixels a command can touch. It has to follow drawSprite(),
// fill() and drawText() in what they skip and how far they reach: a box too small would leave
// stale pixels on the screen, while one too large only costs some drawing.
PixelBox WebCanvas::boundsOf(const DrawList& list, const DrawCommand& command) {
    switch (command.kind) {
        case DrawCommand::Kind::Sprite: {
            const SpriteCommand& c = list.spriteAt(command);
            if (c.tint.a == 0 || c.dest.w <= 0 || c.dest.h <= 0) return PixelBox{};
            auto found = atlases_.find(c.atlas);
            // A sprite whose atlas is not uploaded yet draws nothing and so has no box; upload()
            // invalidates the damage when the atlas arrives, which brings the sprite in.
            if (found == atlases_.end() || !found->second.atlas->find(c.sprite)) return PixelBox{};
            // Turned (and its slices and fans with it) about the rectangle's centre; a pixel
            // more for the rounding of the rasteriser.
            const PixelRect turned =
                turnedRect(c.dest, c.dest.x + c.dest.w * 0.5f, c.dest.y + c.dest.h * 0.5f, c.rotationDegrees);
            return toOutput(turned).grown(1).intersect(drawingArea());
        }
        case DrawCommand::Kind::Fill: {
            const FillCommand& f = list.fillAt(command);
            return f.color.a == 0 ? PixelBox{} : toOutput(f.dest);
        }
        case DrawCommand::Kind::Text: {
            const TextCommand& c = list.textAt(command);
            if (c.text.empty() || c.color.a == 0) return PixelBox{};
            // The same rounding as in drawText(), so the line measured is the line drawn.
            const int size = std::max(1, static_cast<int>(std::lround(c.sizePixels * target_.scale)));
            const auto [w, h] = fonts_.measure(c.text, c.face, size);
            if (w <= 0 || h <= 0) return PixelBox{};
            PixelRect body = textBody(c, w, h);
            // The shadow lies below and to the right; the outline grows the line on every side.
            const float effect = c.effect == TextEffect::None ? 0.0f
                                 : c.effect == TextEffect::Shadow
                                     ? std::max(1.0f, c.sizePixels / 18.0f)
                                     : static_cast<float>(std::max(1, size / 14)) / target_.scale;
            // Grown on all four sides although a shadow falls on only two, which also covers the
            // line once it is turned. For an outline at size 28 and scale 2, 28 / 14 = 2 output
            // pixels become 1 canvas unit.
            body = PixelRect{body.x - effect, body.y - effect, body.w + 2 * effect, body.h + 2 * effect};
            return toOutput(turnedRect(body, c.pivotX, c.pivotY, c.rotationDegrees))
                .grown(2)
                .intersect(drawingArea());
        }
        // Clips paint nothing themselves, so they have no bounds of their own.
        case DrawCommand::Kind::ClipPush:
        case DrawCommand::Kind::ClipPop:
            break;
    }
    return PixelBox{};
}

// Draws one frame of the list. With fromDamage set, only the boxes reported as changed are
// repainted, which relies on the output buffer still holding the previous frame; otherwise the
// whole drawing area is.
void WebCanvas::draw(const DrawList& list, const Target& target, bool fromDamage) {
    if (!program_) return;
    ++frame_;
    drawCalls_ = 0;
    // Set before anything else is worked out, because drawingArea(), toOutput() and boundsOf() all
    // read it, the last two through the callbacks given to the damage tracker.
    target_ = target;
    const PixelBox area = drawingArea();
    if (!fromDamage) {
        boxes_.assign(1, area);
    } else {
        // Pixels kept in another buffer, or at another scale, are of no use here.
        if (target.outputWidth != damageTarget_.outputWidth ||
            target.outputHeight != damageTarget_.outputHeight || target.scale != damageTarget_.scale ||
            target.offsetX != damageTarget_.offsetX || target.offsetY != damageTarget_.offsetY ||
            target.flipY != damageTarget_.flipY)
            damage_.invalidate();
        damageTarget_ = target;
        boxes_ = damage_.update(
            list, area, [this](const DrawList& l, const DrawCommand& c) { return boundsOf(l, c); },
            [this](const PixelRect& r) { return toOutput(r); });
        // Nothing changed: the frame ends before any GL call, and the draw count stays at 0.
        if (boxes_.empty()) return;
        // Each box draws every batch that reaches it: where the boxes cover much of the screen,
        // one box around them all costs the GPU less than the draws of several.
        std::int64_t covered = 0;
        PixelBox around;
        for (const PixelBox& box : boxes_) {
            covered += box.area();
            around = around.unite(box);
        }
        // The limit is three tenths of the drawing area. In an area of 1,000,000 pixels, boxes of
        // 200,000 and 150,000 add up to 350,000, which is over 300,000, so they become one box.
        if (boxes_.size() > 1 && covered * 10 > area.area() * 3) boxes_.assign(1, around);
    }
    // Only a repaint of the whole area clears the buffer; with smaller boxes a clear would wipe
    // the pixels that are meant to be kept.
    const bool whole = boxes_.size() == 1 && boxes_.front() == area;
    glViewport(0, 0, target.outputWidth, target.outputHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (whole) {
        // The letterbox around the drawing is black.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_BLEND);
    // The source is added as it stands because its colour already carries its alpha; only what
    // lies below is scaled, by one minus that alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    const float flip = target.flipY ? -1.0f : 1.0f;
    // Maps canvas units to clip space, -1 to 1. With an output 1280 wide, scale 2 and no offset, x
    // 320 becomes 320 * 4 / 1280 - 1 = 0, the middle. Canvas y grows downwards and clip space y
    // upwards, hence the minus; flipY turns the sign of both the scale and the offset.
    glUniform2f(scaleLocation_, 2.0f * target.scale / target.outputWidth, -2.0f * flip * target.scale / target.outputHeight);
    glUniform2f(offsetLocation_, 2.0f * target.offsetX / target.outputWidth - 1.0f,
                flip * (1.0f - 2.0f * target.offsetY / target.outputHeight));
    glActiveTexture(GL_TEXTURE0);
    // The vertex array does not remember the GL_ARRAY_BUFFER binding that glBufferData writes
    // through, so both are bound.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnable(GL_SCISSOR_TEST);
    // Starts each frame with no clip, so a push left without its pop in one list cannot narrow the
    // next.
    clips_.clear();
    applyClip();

    // The frame starts from the list's clear colour over the drawing's area; the letterbox
    // around it stays black.
    fill(PixelRect{0, 0, (target.outputWidth - 2 * target.offsetX) / target.scale,
                   (target.outputHeight - 2 * target.offsetY) / target.scale},
         Rgba{list.clearColor().r, list.clearColor().g, list.clearColor().b, 255});
    // Commands are drawn in list order, and later ones cover earlier ones as there is no depth
    // test.
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Sprite: drawSprite(list.spriteAt(command)); break;
            case DrawCommand::Kind::Fill: {
                const FillCommand& f = list.fillAt(command);
                if (f.color.a > 0) fill(f.dest, f.color);
                break;
            }
            case DrawCommand::Kind::Text: drawText(list.textAt(command)); break;
            case DrawCommand::Kind::ClipPush: {
                const PixelRect r = list.clipAt(command).rect;
                // Each entry is already cut to the one below it, so the top of the stack is the
                // whole clip and a pop restores the outer one unaided.
                clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
                applyClip();
                break;
            }
            case DrawCommand::Kind::ClipPop:
                // A pop without a push is ignored, leaving the drawing area as the clip.
                if (!clips_.empty()) clips_.pop_back();
                applyClip();
                break;
        }
    }
    // Closes the last run and draws what is still queued; without this pair the commands since the
    // last texture or clip change would be lost.
    flush();
    drawBatches();
    glDisable(GL_SCISSOR_TEST);
    // Lines not shown for a while make room before the texture fills.
    if (lines_.size() > 2048) resetTextTexture();
}

// Turns the top of the clip stack into a scissor box in output pixels, counted from the top left.
// Vertices queued so far belong to the old box, so they are flushed before scissor_ changes.
void WebCanvas::applyClip() {
    // The drawing's own area is always a clip: nothing spills into the letterbox.
    const float w = (target_.outputWidth - 2 * target_.offsetX) / target_.scale;
    const float h = (target_.outputHeight - 2 * target_.offsetY) / target_.scale;
    PixelRect r{0, 0, w, h};
    if (!clips_.empty()) r = intersect(r, clips_.back());
    const int x0 = static_cast<int>(std::floor(target_.offsetX + r.x * target_.scale));
    const int y0 = static_cast<int>(std::floor(target_.offsetY + r.y * target_.scale));
    const int x1 = static_cast<int>(std::ceil(target_.offsetX + (r.x + r.w) * target_.scale));
    const int y1 = static_cast<int>(std::ceil(target_.offsetY + (r.y + r.h) * target_.scale));
    // An empty clip becomes a box with no size rather than an inverted one, and drawBatches() then
    // skips its batches.
    const PixelBox scissor{x0, y0, std::max(x0, x1), std::max(y0, y1)};
    // An unchanged box keeps the run open, so a clip that makes no difference costs no extra
    // batch.
    if (scissor == scissor_) return;
    flush();
    scissor_ = scissor;
}

// Has to be called before vertices are added for a texture. The flush comes before the change
// because it files the waiting vertices under the texture they were made for.
void WebCanvas::use(unsigned texture) {
    if (texture == batchTexture_) return;
    flush();
    batchTexture_ = texture;
}

// Closes the open run of vertices into a batch with the current texture and scissor. Nothing is
// sent to GL yet, and the vertices stay in the shared array until drawBatches().
void WebCanvas::flush() {
    if (vertices_.size() > batchFirst_) {
        // A batch is drawn only in the boxes its triangles reach.
        float x0 = vertices_[batchFirst_].x, y0 = vertices_[batchFirst_].y, x1 = x0, y1 = y0;
        for (std::size_t i = batchFirst_ + 1; i < vertices_.size(); ++i) {
            x0 = std::min(x0, vertices_[i].x);
            y0 = std::min(y0, vertices_[i].y);
            x1 = std::max(x1, vertices_[i].x);
            y1 = std::max(y1, vertices_[i].y);
        }
        // The extra pixel on each side allows for the rasteriser's rounding at the edges, so a
        // batch is not skipped in a box it just touches.
        const PixelBox bounds{static_cast<int>(std::floor(target_.offsetX + x0 * target_.scale)) - 1,
                              static_cast<int>(std::floor(target_.offsetY + y0 * target_.scale)) - 1,
                              static_cast<int>(std::ceil(target_.offsetX + x1 * target_.scale)) + 1,
                              static_cast<int>(std::ceil(target_.offsetY + y1 * target_.scale)) + 1};
        batches_.push_back(
            Batch{batchTexture_, batchFirst_, vertices_.size() - batchFirst_, scissor_, bounds});
    }
    // The next run starts where this one ended.
    batchFirst_ = vertices_.size();
}

// Uploads all queued vertices and draws the batches, then empties both. Vertices not yet flushed
// belong to no batch and are dropped, so flush() has to come first. It may run several times in a
// frame.
void WebCanvas::drawBatches() {
    if (batches_.empty()) {
        vertices_.clear();
        batchFirst_ = 0;
        return;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Starts from no texture because uploads elsewhere bind their own between calls; the first
    // batch drawn therefore binds its texture again.
    unsigned bound = 0;
    for (const PixelBox& box : boxes_) {
        // The batches go in order inside each box, which keeps later commands on top there.
        for (const Batch& batch : batches_) {
            const PixelBox shown = batch.scissor.intersect(batch.bounds).intersect(box);
            if (shown.empty()) continue;
            if (batch.texture != bound) {
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                bound = batch.texture;
            }
            // glScissor counts from the bottom of the buffer: in an output 720 high, a box from y
            // 100 to 150 starts at 720 - 150 = 570. With flipY the picture is drawn upside down,
            // so y0 serves as it is.
            glScissor(shown.x0, target_.flipY ? shown.y0 : target_.outputHeight - shown.y1, shown.width(),
                      shown.height());
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
            ++drawCalls_;
        }
    }
    batches_.clear();
    vertices_.clear();
    batchFirst_ = 0;
}

// Queues a rectangle, turned about the pivot, that shows the given part of a texture. The u and v
// values are in texture pixels and are divided by the texture's size here.
void WebCanvas::quad(unsigned texture, float texW, float texH, const PixelRect& d, float u0, float v0, float u1,
                     float v1, std::uint32_t colour, float degrees, float pivotX, float pivotY) {
    use(texture);
    const float s0 = u0 / texW, t0 = v0 / texH, s1 = u1 / texW, t1 = v1 / texH;
    auto corner = [&](float x, float y, float s, float t) {
        const auto [tx, ty] = turnedAbout(x, y, pivotX, pivotY, degrees);
        return Vertex{tx, ty, s, t, colour};
    };
    const Vertex a = corner(d.x, d.y, s0, t0);
    const Vertex b = corner(d.x + d.w, d.y, s1, t0);
    const Vertex c = corner(d.x + d.w, d.y + d.h, s1, t1);
    const Vertex e = corner(d.x, d.y + d.h, s0, t1);
    // Two triangles that share the diagonal from top left to bottom right, since batches are drawn
    // as separate triangles.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, e});
}

// All four corners sample the same point, the middle of the white block. At (2, 2) in a block of 4
// by 4, linear filtering reads only white pixels, so the vertex colour comes out unchanged.
// Sharing the text texture lets fills and text stay in one batch.
void WebCanvas::fill(const PixelRect& r, Rgba colour) {
    if (r.w <= 0 || r.h <= 0) return;
    constexpr float middle = WHITE_BLOCK * 0.5f;
    quad(textTexture_, TEXT_TEXTURE_SIZE, TEXT_TEXTURE_SIZE, r, middle, middle, middle, middle, premultiplied(colour));
}

void WebCanvas::drawSprite(const SpriteCommand& c) {
    if (c.tint.a == 0 || c.dest.w <= 0 || c.dest.h <= 0) return;
    auto found = atlases_.find(c.atlas);
    const SpriteFrame* frame = found == atlases_.end() ? nullptr : found->second.atlas->find(c.sprite);
    // Comes before any vertex of this sprite is queued: showInSlot() may draw the queue, and this
    // sprite's quad would then go out with the slot's former pixels.
    if (frame && frame->slot >= 0) showInSlot(found->second, *frame, c.sprite);
    if (!frame) {
        // An atlas not painted yet (the first frames of the loading screen) is no fault: the
        // frame is drawn again once it is.
        if (found != atlases_.end() && reportedMissing_.insert(c.atlas + "/" + c.sprite).second)
            base::Log::warning("WebCanvas :: Sprite " + c.sprite + " does not exist in atlas " + c.atlas);
        return;
    }
    const AtlasTexture& source = found->second;
    // A radial fill of 1 or more shows the whole picture, so it takes the ordinary path below.
    if (c.radial != RadialFill::None && c.radialAmount < 1.0f) {
        drawRadial(source, *frame, c);
        return;
    }
    const float texW = static_cast<float>(source.atlas->width);
    const float texH = static_cast<float>(source.atlas->height);
    // With premultiplied blending a colour of no alpha adds to what lies below: an additive pass
    // needs no change of blending, only its alpha taken out of the vertex colour.
    const std::uint32_t colour = c.additive ? premultiplied(c.tint) & 0x00FFFFFFu : premultiplied(c.tint);
    const bool sliced = c.sliced && (frame->left + frame->right + frame->top + frame->bottom) > 0;
    if (!sliced) {
        float u0 = static_cast<float>(frame->x);
        float u1 = static_cast<float>(frame->x + frame->w);
        // Mirrors by swapping the texture edges, which leaves the rectangle on the screen where it
        // was.
        if (c.flipX) std::swap(u0, u1);
        const float v0 = static_cast<float>(frame->y);
        const float v1 = static_cast<float>(frame->y + frame->h);
        if (c.rotationDegrees == 0.0f) {
            quad(source.texture, texW, texH, c.dest, u0, v0, u1, v1, colour);
            return;
        }
        // Turned clockwise about the rectangle's centre (y grows downwards).
        use(source.texture);
        // At 90 degrees the cosine is 0 and the sine 1, so the top left corner (-hw, -hh) lands at
        // (hh, -hw) from the centre, the top right of the turned picture.
        const float turn = c.rotationDegrees * 3.14159265f / 180.0f;
        const float cosA = std::cos(turn);
        const float sinA = std::sin(turn);
        const float cx = c.dest.x + c.dest.w * 0.5f;
        const float cy = c.dest.y + c.dest.h * 0.5f;
        auto corner = [&](float dx, float dy, float u, float v) {
            return Vertex{cx + dx * cosA - dy * sinA, cy + dx * sinA + dy * cosA, u / texW, v / texH, colour};
        };
        const float hw = c.dest.w * 0.5f;
        const float hh = c.dest.h * 0.5f;
        const Vertex a = corner(-hw, -hh, u0, v0);
        const Vertex b = corner(hw, -hh, u1, v0);
        const Vertex d = corner(hw, hh, u1, v1);
        const Vertex e = corner(-hw, hh, u0, v1);
        vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
        return;
    }
    // Nine slices: the corners keep their size (shrunk together when the box is too small),
    // the edges stretch one way and the middle both ways.
    const float shrinkX = std::min(1.0f, c.dest.w / static_cast<float>(std::max(1, frame->left + frame->right)));
    // With borders of 10 and 10 in a box 10 wide, the factor is 0.5 and each corner is 5 wide,
    // leaving no middle. The max with 1 avoids a division by zero when an axis has no borders.
    const float shrinkY = std::min(1.0f, c.dest.h / static_cast<float>(std::max(1, frame->top + frame->bottom)));
    // The cuts are at full border size in the texture; only the cuts on the screen below are
    // shrunk, so small boxes show whole corners scaled down.
    const float sx[4] = {static_cast<float>(frame->x), static_cast<float>(frame->x + frame->left),
                         static_cast<float>(frame->x + frame->w - frame->right), static_cast<float>(frame->x + frame->w)};
    const float sy[4] = {static_cast<float>(frame->y), static_cast<float>(frame->y + frame->top),
                         static_cast<float>(frame->y + frame->h - frame->bottom), static_cast<float>(frame->y + frame->h)};
    // With borders of 10 in a box 100 wide, the cuts fall at 0, 10, 90 and 100 from its left edge.
    const float dx[4] = {c.dest.x, c.dest.x + frame->left * shrinkX, c.dest.x + c.dest.w - frame->right * shrinkX,
                         c.dest.x + c.dest.w};
    const float dy[4] = {c.dest.y, c.dest.y + frame->top * shrinkY, c.dest.y + c.dest.h - frame->bottom * shrinkY,
                         c.dest.y + c.dest.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const PixelRect piece{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Borders of zero, or a middle shrunk away, leave pieces with no area, which are
            // skipped.
            if (sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row] || piece.w <= 0 || piece.h <= 0) continue;
            // Turned with the sprite about its centre.
            quad(source.texture, texW, texH, piece, sx[col], sy[row], sx[col + 1], sy[row + 1], colour,
                 c.rotationDegrees, c.dest.x + c.dest.w * 0.5f, c.dest.y + c.dest.h * 0.5f);
        }
    }
}

// Draws a partly filled sprite from the vertices of radialFan(). They are queued as they come, so
// they have to be a list of whole triangles, not a GL fan. Their u and v run from 0 to 1 across
// the frame: u 0.5 in a frame at x 64 and 32 wide samples x 80 of the atlas.
void WebCanvas::drawRadial(const AtlasTexture& source, const SpriteFrame& frame, const SpriteCommand& c) {
    const std::vector<FanVertex> fan = radialFan(c);
    if (fan.empty()) return;
    const float atlasW = static_cast<float>(source.atlas->width);
    const float atlasH = static_cast<float>(source.atlas->height);
    const std::uint32_t colour = premultiplied(c.tint);
    use(source.texture);
    for (const FanVertex& f : fan)
        vertices_.push_back(
            Vertex{f.x, f.y, (frame.x + f.u * frame.w) / atlasW, (frame.y + f.v * frame.h) / atlasH, colour});
}

// Finds a line in the cache, or rasterises it and packs it into the text texture. The pointer
// returned leads into lines_ and holds only until resetTextTexture(), which a later call may
// trigger, so callers copy the line if they need it beyond that. Null means there is nothing to
// draw.
const WebCanvas::TextLine* WebCanvas::textLine(const std::string& text, FontFace face, int sizePixels, int outline) {
    const std::string key = textKey(text, face, sizePixels, outline);
    auto found = lines_.find(key);
    if (found != lines_.end()) {
        found->second.lastUsed = frame_;
        return found->second.w > 0 ? &found->second : nullptr;
    }
    const AlphaMask mask = fonts_.renderMask(text, face, sizePixels, outline);
    TextLine line;
    line.lastUsed = frame_;
    // A line with no pixels, or too big for the texture, is still stored below, so it is not
    // rasterised again on every frame. Its width has to stay zero, as that is what marks it as
    // undrawable.
    if (mask.width > 0 && mask.height > 0 && mask.width + 2 <= TEXT_TEXTURE_SIZE && mask.height + 2 <= TEXT_TEXTURE_SIZE) {
        if (shelfX_ + mask.width + 2 > TEXT_TEXTURE_SIZE) {
            shelfY_ += shelfHeight_ + 2;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + mask.height + 2 > TEXT_TEXTURE_SIZE) resetTextTexture();
        // Each line takes two pixels more than its size and sits one pixel in, so transparent
        // pixels surround it and linear filtering picks up nothing from its neighbours.
        line.x = shelfX_ + 1;
        line.y = shelfY_ + 1;
        line.w = mask.width;
        line.h = mask.height;
        // White, premultiplied by the coverage.
        std::vector<std::uint8_t> pixels(mask.alpha.size() * 4);
        for (std::size_t i = 0; i < mask.alpha.size(); ++i) {
            const std::uint8_t a = mask.alpha[i];
            pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = pixels[i * 4 + 3] = a;
        }
        // The queue need not be drawn first, unlike in showInSlot(): the line goes into space that
        // no queued quad samples.
        glBindTexture(GL_TEXTURE_2D, textTexture_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, line.x, line.y, line.w, line.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        shelfX_ += mask.width + 2;
        shelfHeight_ = std::max(shelfHeight_, mask.height);
    }
    auto inserted = lines_.emplace(key, line).first;
    return inserted->second.w > 0 ? &inserted->second : nullptr;
}

// Draws the shadow or outline first and the body over it. The line is rasterised at its size in
// output pixels, then placed in canvas units, so its pixels are not stretched by the scale.
void WebCanvas::drawText(const TextCommand& c) {
    if (c.text.empty() || c.color.a == 0) return;
    const float textScale = target_.scale;
    // Rounded to a whole size of at least 1: 13 at scale 1.5 is 19.5 and becomes 20. The size is
    // part of the cache key, so a change of scale rasterises the line anew.
    const int size = std::max(1, static_cast<int>(std::lround(c.sizePixels * textScale)));
    const TextLine* main = textLine(c.text, c.face, size, 0);
    if (!main) return;
    const TextLine body = *main;  // the texture may be emptied while the effect is drawn
    const PixelRect place = textBody(c, body.w, body.h);
    const float x = place.x;
    const float y = place.y;
    const float w = place.w;
    const float h = place.h;
    auto blit = [&](const TextLine& line, const PixelRect& dest, Rgba colour) {
        quad(textTexture_, TEXT_TEXTURE_SIZE, TEXT_TEXTURE_SIZE, dest, static_cast<float>(line.x),
             static_cast<float>(line.y), static_cast<float>(line.x + line.w), static_cast<float>(line.y + line.h),
             premultiplied(colour), c.rotationDegrees, c.pivotX, c.pivotY);
    };
    if (c.effect != TextEffect::None && c.effectColor.a > 0) {
        const Rgba e = c.effectColor.withAlpha(c.color.a / 255.0f);
        if (c.effect == TextEffect::Shadow) {
            // Grows with the text and is at least one canvas unit: size 36 gives 2, while 18 and
            // below give 1.
            const float offset = std::max(1.0f, c.sizePixels / 18.0f);
            blit(body, PixelRect{x + offset, y + offset, w, h}, e);
        } else {
            // In output pixels, as the rasteriser needs it. The outlined picture is placed that
            // much further left and up so that it sits around the body: at size 28 and scale 2 the
            // outline is 2 pixels, a shift of 1 canvas unit.
            const int outline = std::max(1, size / 14);
            if (const TextLine* ring = textLine(c.text, c.face, size, outline)) {
                const TextLine ringLine = *ring;
                blit(ringLine,
                     PixelRect{x - outline / textScale, y - outline / textScale, ringLine.w / textScale,
                               ringLine.h / textScale},
                     e);
            }
        }
    }
    // The body again, in case drawing the outline emptied the texture it was in.
    if (const TextLine* again = textLine(c.text, c.face, size, 0)) blit(*again, PixelRect{x, y, w, h}, c.color);
}

}  // namespace engine

// A frame's drawing as a flat list of commands in screen pixels, filled by the scene walker and
// executed by a drawing back end. Header-only and free of any platform include, so that engine
// code can build lists and a second back end can execute the same list.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An 8-bit straight-alpha colour.
struct Rgba {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Rgba fromFloats(float r, float g, float b, float a = 1.0f) {
        return Rgba{toByte(r), toByte(g), toByte(b), toByte(a)};
    }
    constexpr Rgba withAlpha(float alpha) const {
        return Rgba{r, g, b, toByte(alpha * static_cast<float>(a) / 255.0f)};
    }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;

private:
    static constexpr std::uint8_t toByte(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
};

// A rectangle in pixels: top-left corner, width and height.
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Which face text is set in. Regular and Bold are the interface faces; Card is the serif face
// of the card ranks.
enum class FontFace : std::uint8_t { Regular = 0, Bold = 1, Card = 2 };

enum class TextAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };

// A label's decoration, drawn in the effect colour behind the text.
enum class TextEffect : std::uint8_t { None = 0, Shadow = 1, Outline = 2 };

// How a radially filled picture is swept, clockwise unless asked otherwise: a quarter turn
// about the bottom-left corner from the left edge up over the top; a half turn about the
// middle of the bottom edge from the left over the top to the right; a whole turn about the
// centre from twelve o'clock.
enum class RadialFill : std::uint8_t { None = 0, Quarter = 1, Half = 2, Whole = 3 };

// A sprite picture from an atlas, stretched over `dest` (or drawn as nine slices when `sliced`,
// keeping the sprite's border widths unscaled so that frames of any size keep crisp corners).
// `rotationDegrees` turns it clockwise about the rectangle's centre.
struct SpriteCommand {
    std::string atlas;
    std::string sprite;
    PixelRect dest;
    Rgba tint;
    float rotationDegrees = 0;
    bool sliced = false;
    bool flipX = false;
    // A radial fill shows only the share `radialAmount` (0 to 1) of the picture, swept about a
    // centre (see RadialFill); None shows it whole.
    RadialFill radial = RadialFill::None;
    float radialAmount = 1;
    bool radialCounterClockwise = false;
    // Added to what lies below instead of drawn over it: the picture times the tint (its alpha
    // included) brightens the pixels. A colour brighter than white is drawn as the picture in
    // white and such a pass of what exceeds white.
    bool additive = false;

    friend bool operator==(const SpriteCommand&, const SpriteCommand&) = default;
};

struct FillCommand {
    PixelRect dest;
    Rgba color;

    friend constexpr bool operator==(const FillCommand&, const FillCommand&) = default;
};

// One line of text placed in `box`: horizontally by `align`, vertically centred.
// `sizePixels` is the font's pixel size on screen. Set upright in `box`, the
// line is then turned clockwise by `rotationDegrees` about `pivot` (a label's
// centre, so that its lines turn together).
struct TextCommand {
    std::string text;
    PixelRect box;
    float sizePixels = 16;
    FontFace face = FontFace::Bold;
    TextAlign align = TextAlign::Center;
    Rgba color;
    TextEffect effect = TextEffect::None;
    Rgba effectColor{0, 0, 0, 255};
    float rotationDegrees = 0;
    float pivotX = 0;
    float pivotY = 0;

    // Where a line of that size sits in the box: aligned across, centred up and down.
    PixelRect lineIn(float width, float height) const {
        float x = box.x;
        if (align == TextAlign::Center) x = box.x + (box.w - width) * 0.5f;
        if (align == TextAlign::Right) x = box.x + box.w - width;
        return PixelRect{x, box.y + (box.h - height) * 0.5f, width, height};
    }

    friend bool operator==(const TextCommand&, const TextCommand&) = default;
};

// Where the centre (x, y) lands turned clockwise by `degrees` about (px, py), y down.
inline std::pair<float, float> turnedAbout(float x, float y, float px, float py, float degrees) {
    if (degrees == 0.0f) return {x, y};
    const float turn = degrees * 3.14159265358979f / 180.0f;
    const float c = static_cast<float>(std::cos(turn));
    const float s = static_cast<float>(std::sin(turn));
    const float dx = x - px;
    const float dy = y - py;
    return {px + dx * c - dy * s, py + dx * s + dy * c};
}

// The screen's rectangle that `rect` covers turned clockwise by `degrees` about
// (px, py): exact for quarter turns, the bounds of the turned corners otherwise.
inline PixelRect turnedRect(const PixelRect& rect, float px, float py, float degrees) {
    if (degrees == 0.0f) return rect;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (auto [cx, cy] : {std::pair{rect.x, rect.y}, std::pair{rect.x + rect.w, rect.y},
                          std::pair{rect.x, rect.y + rect.h}, std::pair{rect.x + rect.w, rect.y + rect.h}}) {
        const auto [tx, ty] = turnedAbout(cx, cy, px, py, degrees);
        if (first || tx < x0) x0 = tx;
        if (first || ty < y0) y0 = ty;
        if (first || tx > x1) x1 = tx;
        if (first || ty > y1) y1 = ty;
        first = false;
    }
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

// Narrows the drawing area to the intersection of `rect` and the current area until the
// matching pop.
struct ClipPushCommand {
    PixelRect rect;
};

struct DrawCommand {
    enum class Kind : std::uint8_t { Sprite, Fill, Text, ClipPush, ClipPop };

    Kind kind = Kind::Fill;
    std::uint32_t index = 0;  // into the list's array for that kind
};

class DrawList {
public:
    void clear() {
        order_.clear();
        sprites_.clear();
        fills_.clear();
        texts_.clear();
        clips_.clear();
        clearColor_ = Rgba{0, 0, 0, 255};
        clipDepth_ = 0;
    }

    // The colour the frame starts from.
    void setClearColor(Rgba color) { clearColor_ = color; }
    Rgba clearColor() const { return clearColor_; }

    void sprite(SpriteCommand command) { add(DrawCommand::Kind::Sprite, sprites_, std::move(command)); }
    void sprite(std::string atlas, std::string name, PixelRect dest, Rgba tint = {}) {
        sprite(SpriteCommand{std::move(atlas), std::move(name), dest, tint, 0, false, false});
    }
    void fill(PixelRect dest, Rgba color) { add(DrawCommand::Kind::Fill, fills_, FillCommand{dest, color}); }
    void text(TextCommand command) { add(DrawCommand::Kind::Text, texts_, std::move(command)); }
    void text(std::string text, PixelRect box, float sizePixels, Rgba color,
              TextAlign align = TextAlign::Center, FontFace face = FontFace::Bold) {
        this->text(TextCommand{std::move(text), box, sizePixels, face, align, color, TextEffect::None, {}});
    }
    void pushClip(PixelRect rect) {
        add(DrawCommand::Kind::ClipPush, clips_, ClipPushCommand{rect});
        ++clipDepth_;
    }
    // A pop without a push is ignored, so an unbalanced walker cannot clip the rest of a frame.
    void popClip() {
        if (clipDepth_ == 0) return;
        --clipDepth_;
        order_.push_back(DrawCommand{DrawCommand::Kind::ClipPop, 0});
    }

    const std::vector<DrawCommand>& commands() const { return order_; }
    const SpriteCommand& spriteAt(const DrawCommand& c) const { return sprites_[c.index]; }
    const FillCommand& fillAt(const DrawCommand& c) const { return fills_[c.index]; }
    const TextCommand& textAt(const DrawCommand& c) const { return texts_[c.index]; }
    const ClipPushCommand& clipAt(const DrawCommand& c) const { return clips_[c.index]; }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

private:
    template <typename T>
    void add(DrawCommand::Kind kind, std::vector<T>& list, T command) {
        order_.push_back(DrawCommand{kind, static_cast<std::uint32_t>(list.size())});
        list.push_back(std::move(command));
    }

    std::vector<DrawCommand> order_;
    std::vector<SpriteCommand> sprites_;
    std::vector<FillCommand> fills_;
    std::vector<TextCommand> texts_;
    std::vector<ClipPushCommand> clips_;
    Rgba clearColor_{0, 0, 0, 255};
    int clipDepth_ = 0;
};

}  // namespace engine

// A texture atlas made at start-up: one RGBA picture holding many sprites, each found by name
// with its rectangle and, for frames drawn in nine slices, the widths of its borders.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/ArtCanvas.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

struct SpriteFrame {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // Border widths kept unscaled when the sprite is drawn sliced (0 for plain pictures).
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Every pixel fully opaque: drawn without blending, which software drawing does much faster.
    bool opaque = false;
    // The shared place (index in the atlas's `slots`) the sprite is painted in when drawn, or -1.
    int slot = -1;
};

// Paints a picture over a canvas, which may be a window onto it (see ArtCanvas): a large
// picture is painted a band of rows at a time, so that only a band's floats are held.
using PicturePainter = std::function<void(ArtCanvas& canvas, TextRasterizer& fonts)>;

// Pictures of which one is seen at a time (the felt in each language) share one place in the
// atlas: the atlas is built with the place empty, and whoever draws one of them paints it there
// first (paintSlot), painting it again when another of them is asked for.
struct AtlasSlot {
    SpriteFrame place;
    std::vector<std::string> sprites;
    std::function<PicturePainter(std::string_view sprite)> painterOf;
};

// A slot's sprite painted as the atlas holds it: straight-alpha bytes of the place grown by the
// one-pixel margin that repeats its edge, (w + 2) × (h + 2), row after row.
std::vector<std::uint8_t> paintSlot(const AtlasSlot& slot, std::string_view sprite, TextRasterizer& fonts);

struct Atlas {
    std::string name;
    int width = 0;
    int height = 0;
    // Straight alpha, row after row; a slot's place is empty. A back end empties this once a
    // texture holds the pixels, so the art is held once.
    std::vector<std::uint8_t> rgba;
    std::vector<std::string> names;  // sprites in atlas order
    std::unordered_map<std::string, SpriteFrame> frames;
    std::vector<AtlasSlot> slots;

    const SpriteFrame* find(std::string_view sprite) const {
        auto it = frames.find(std::string(sprite));
        return it == frames.end() ? nullptr : &it->second;
    }
};

// Collects painted sprites and packs them into one atlas in rows, tallest first, with a
// two-pixel gap whose inner pixel repeats the sprite's edge so that filtering at the edge of
// a stretched sprite never pulls in a neighbour.
class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string name) : name_(std::move(name)) {}

    // The picture is kept as bytes from here on: the canvas's floats are freed with it.
    void add(std::string sprite, ArtCanvas picture, int left = 0, int top = 0, int right = 0, int bottom = 0);
    void addSliced(std::string sprite, ArtCanvas picture, int border) {
        add(std::move(sprite), std::move(picture), border, border, border, border);
    }
    // One place of `width` × `height` for all of `sprites`, painted when one of them is drawn;
    // `opaque` when every picture painted there covers every pixel.
    void addSlot(std::vector<std::string> sprites, int width, int height, bool opaque,
                 std::function<PicturePainter(std::string_view sprite)> painterOf);
    std::size_t size() const { return pending_.size(); }

    // Packs everything added into an atlas no wider than `maxWidth`.
    Atlas build(int maxWidth = 2048);

private:
    // A picture as the atlas will hold it (straight-alpha bytes, edges bled), or a slot's
    // empty place (no pixels).
    struct Pending {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
        bool opaque = false;
        int left = 0, top = 0, right = 0, bottom = 0;
        int slot = -1;
    };
    void addBytes(std::string sprite, int width, int height, std::vector<std::uint8_t> pixels, int left, int top,
                  int right, int bottom);
    std::string name_;
    std::vector<Pending> pending_;
    std::vector<AtlasSlot> slots_;
};

}  // namespace engine

// A texture atlas made at start-up: one RGBA picture holding many sprites, each found by name
// with its rectangle and, for frames drawn in nine slices, the widths of its borders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/ArtCanvas.h"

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
};

struct Atlas {
    std::string name;
    int width = 0;
    int height = 0;
    // Straight alpha, row after row. A back end that keeps the pixels itself (in a texture it
    // can read back) empties this once it has them, so the art is held once.
    std::vector<std::uint8_t> rgba;
    std::vector<std::string> names;  // sprites in atlas order
    std::unordered_map<std::string, SpriteFrame> frames;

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

    void add(std::string sprite, ArtCanvas picture, int left = 0, int top = 0, int right = 0, int bottom = 0);
    void addSliced(std::string sprite, ArtCanvas picture, int border) {
        add(std::move(sprite), std::move(picture), border, border, border, border);
    }
    std::size_t size() const { return pending_.size(); }

    // Packs everything added into an atlas no wider than `maxWidth`.
    Atlas build(int maxWidth = 2048);

private:
    struct Pending {
        std::string name;
        ArtCanvas picture;
        int left, top, right, bottom;
    };
    std::string name_;
    std::vector<Pending> pending_;
};

}  // namespace engine

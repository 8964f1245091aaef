// Which parts of the screen a frame must draw again, found by comparing its draw list with the
// list drawn last. Every command is taken with the clip it is drawn in; commands found in both
// lists in the same order are left as they are on the screen, and the places of the others
// (where a command was and where one is now) are the damage, merged into a few boxes. A pixel
// outside every box is covered by the same commands in the same order as before, so it keeps
// its colour. A back end keeps the last frame's pixels and redraws only inside the boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PixelBox.h"

namespace engine {

class FrameDamage {
public:
    // Where a drawing command writes on the output, before any clip; empty when it writes nothing.
    using Bounds = std::function<PixelBox(const DrawList& list, const DrawCommand& command)>;
    // The output pixels a clip rectangle lets through.
    using ClipBox = std::function<PixelBox(const PixelRect& clip)>;

    // Boxes beyond this many are merged with their nearest neighbours.
    static constexpr std::size_t MAX_BOXES = 8;
    // Damage covering more than this share of the screen is drawn as the whole screen.
    static constexpr double WHOLE_SCREEN_SHARE = 0.6;

    // The boxes of `screen` to draw `list` in, given the list drawn last: none when nothing
    // changed, the whole screen for the first frame, after invalidate(), when the screen or the
    // clear colour changed, or when the damage covers most of it. The list becomes the last one.
    std::vector<PixelBox> update(const DrawList& list, PixelBox screen, const Bounds& bounds, const ClipBox& clipBox);
    // The next frame is drawn whole: the pixels kept on the output are no longer the last frame's.
    void invalidate() { valid_ = false; }

private:
    struct Item {
        DrawCommand command;
        std::optional<PixelRect> clip;
        std::uint64_t hash = 0;
        PixelBox bounds;  // clipped, on the screen
    };
    static std::vector<Item> flatten(const DrawList& list, PixelBox screen, const Bounds& bounds,
                                     const ClipBox& clipBox);
    static bool same(const Item& a, const DrawList& listA, const Item& b, const DrawList& listB);
    static std::vector<PixelBox> merge(std::vector<PixelBox> boxes);

    DrawList last_;
    std::vector<Item> lastItems_;
    PixelBox lastScreen_;
    bool valid_ = false;
};

}  // namespace engine

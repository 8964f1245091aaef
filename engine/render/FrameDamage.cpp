/*
 * Finds the screen boxes a new draw list changes by matching it against the list kept from the
 * previous update(). flatten() turns each list into visible items that carry their own clip,
 * same() compares two items, and merge() reduces the changed places to a few boxes. The kept list,
 * items and screen are replaced together at the end of update(), after the comparison has read
 * them. Items are matched without comparing their bounds, so the bounds and clipBox callbacks must
 * map equal commands to equal pixels from one update to the next, unless the screen changes or
 * invalidate() is called.
 */
#include "engine/render/FrameDamage.h"

#include <string>
#include <unordered_map>

namespace engine {
namespace {

// FNV-1a over the fields of a command: equal commands hash alike, and a match is confirmed
// field by field, so a collision costs only a comparison.
class Hasher {
public:
    // The running value carries over from call to call, so the order in which fields are added
    // matters as much as their contents.
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    void add(float v) { bytes(&v, sizeof v); }
    void add(std::uint32_t v) { bytes(&v, sizeof v); }
    void add(bool v) { add(static_cast<std::uint32_t>(v)); }
    // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
    // feeds other bytes than "a" then "bc".
    void add(const std::string& s) {
        add(static_cast<std::uint32_t>(s.size()));
        bytes(s.data(), s.size());
    }
    // One byte per channel: r=1, g=2, b=3, a=4 packs to 0x04030201. Alpha is made unsigned before
    // the shift because 24 places would push a large value into the sign bit of an int.
    void add(Rgba c) { add(static_cast<std::uint32_t>(c.r | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24)); }
    void add(const PixelRect& r) {
        add(r.x);
        add(r.y);
        add(r.w);
        add(r.h);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

std::uint64_t hashOf(const DrawList& list, const DrawCommand& c, const std::optional<PixelRect>& clip) {
    Hasher h;
    h.add(static_cast<std::uint32_t>(c.kind));
    // Whether there is a clip is hashed before the clip itself, which sets an unclipped command
    // apart from a clipped one.
    h.add(clip.has_value());
    if (clip) h.add(*clip);
    switch (c.kind) {
        case DrawCommand::Kind::Sprite: {
            const SpriteCommand& s = list.spriteAt(c);
            h.add(s.atlas);
            h.add(s.sprite);
            h.add(s.dest);
            h.add(s.tint);
            h.add(s.rotationDegrees);
            // Four flags take bits 0 to 3 and the radial kind starts at bit 4: sliced and additive
            // with a radial value of 2 give 1 + 8 + 32 = 41.
            h.add(static_cast<std::uint32_t>(s.sliced | s.flipX << 1 | s.radialCounterClockwise << 2 | s.additive << 3 |
                                             static_cast<std::uint32_t>(s.radial) << 4));
            h.add(s.radialAmount);
            break;
        }
        case DrawCommand::Kind::Fill:
            h.add(list.fillAt(c).dest);
            h.add(list.fillAt(c).color);
            break;
        case DrawCommand::Kind::Text: {
            const TextCommand& t = list.textAt(c);
            h.add(t.text);
            h.add(t.box);
            h.add(t.sizePixels);
            h.add(static_cast<std::uint32_t>(static_cast<std::uint32_t>(t.face) | static_cast<std::uint32_t>(t.align) << 4 |
                                             static_cast<std::uint32_t>(t.effect) << 8));
            h.add(t.color);
            h.add(t.effectColor);
            break;
        }
        case DrawCommand::Kind::ClipPush:
        case DrawCommand::Kind::ClipPop: break;
    }
    return h.value();
}

// No value in `a` means unclipped, so `b` stands alone. Rectangles that do not meet give a zero
// size instead of no value, which would lift the clip: x spans 0 to 10 and 20 to 30 give x0 = 20,
// x1 = 10 and a width of 0.
std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x);
    const float y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w);
    const float y1 = std::min(a->y + a->h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Two boxes are drawn as one when their union wastes little beyond what both cover.
bool worthMerging(const PixelBox& a, const PixelBox& b) {
    // Overlapping boxes are joined whatever the waste, so no pixel is drawn twice for them.
    if (!a.intersect(b).empty()) return true;
    const std::int64_t together = a.unite(b).area();
    // Two 100x100 boxes may have a union of up to 20000 * 5 / 4 + 4096 = 29096 pixels. With a gap
    // of 50 between them the union is 25000 and they merge; with a gap of 100 it is 30000 and they
    // stay apart.
    return together <= (a.area() + b.area()) * 5 / 4 + 4096;
}

}  // namespace

std::vector<FrameDamage::Item> FrameDamage::flatten(const DrawList& list, PixelBox screen, const Bounds& bounds,
                                                    const ClipBox& clipBox) {
    std::vector<Item> items;
    items.reserve(list.size());
    // Two stacks that grow and shrink together: the clip in the list's own units, and the output
    // pixels it lets through. Each entry is already cut by those below it, so the top alone is the
    // clip in force.
    std::vector<std::optional<PixelRect>> clips;
    std::vector<PixelBox> clipBoxes;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::ClipPush) {
            const std::optional<PixelRect> top = clips.empty() ? std::nullopt : clips.back();
            clips.push_back(intersect(top, list.clipAt(c).rect));
            clipBoxes.push_back((clipBoxes.empty() ? screen : clipBoxes.back()).intersect(clipBox(*clips.back())));
            continue;
        }
        if (c.kind == DrawCommand::Kind::ClipPop) {
            // A pop without a push is ignored, since pop_back() on an empty vector is undefined.
            if (!clips.empty()) {
                clips.pop_back();
                clipBoxes.pop_back();
            }
            continue;
        }
        const PixelBox visible = bounds(list, c).intersect(clipBoxes.empty() ? screen : clipBoxes.back());
        // A command that writes nothing on the screen changes no pixel, wherever it goes.
        if (visible.empty()) continue;
        const std::optional<PixelRect> clip = clips.empty() ? std::nullopt : clips.back();
        items.push_back(Item{c, clip, hashOf(list, c, clip), visible});
    }
    return items;
}

// The hash rejects most unequal pairs cheaply. A command is resolved through the list it came
// from, so an item must be passed with its own list and not with the other frame's.
bool FrameDamage::same(const Item& a, const DrawList& listA, const Item& b, const DrawList& listB) {
    if (a.hash != b.hash || a.command.kind != b.command.kind || a.clip != b.clip) return false;
    switch (a.command.kind) {
        case DrawCommand::Kind::Sprite: return listA.spriteAt(a.command) == listB.spriteAt(b.command);
        case DrawCommand::Kind::Fill: return listA.fillAt(a.command) == listB.fillAt(b.command);
        case DrawCommand::Kind::Text: return listA.textAt(a.command) == listB.textAt(b.command);
        case DrawCommand::Kind::ClipPush:
        case DrawCommand::Kind::ClipPop: return true;
    }
    return false;
}

std::vector<PixelBox> FrameDamage::merge(std::vector<PixelBox> boxes) {
    std::vector<PixelBox> merged;
    for (const PixelBox& box : boxes) {
        PixelBox grown = box;
        // Folding a box into another can make that one worth merging with a third.
        for (bool again = true; again;) {
            again = false;
            for (std::size_t i = 0; i < merged.size(); ++i) {
                if (!worthMerging(merged[i], grown)) continue;
                grown = grown.unite(merged[i]);
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                break;
            }
        }
        merged.push_back(grown);
    }
    while (merged.size() > MAX_BOXES) {
        std::size_t bestI = 0, bestJ = 1;
        std::int64_t bestGrowth = -1;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            for (std::size_t j = i + 1; j < merged.size(); ++j) {
                const std::int64_t growth = merged[i].unite(merged[j]).area() - merged[i].area() - merged[j].area();
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        // bestJ is greater than bestI, so erasing it leaves the grown box where it is.
        merged[bestI] = merged[bestI].unite(merged[bestJ]);
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return merged;
}

std::vector<PixelBox> FrameDamage::update(const DrawList& list, PixelBox screen, const Bounds& bounds,
                                          const ClipBox& clipBox) {
    std::vector<Item> items = flatten(list, screen, bounds, clipBox);
    const bool whole = !valid_ || !(screen == lastScreen_) || !(list.clearColor() == last_.clearColor());
    std::vector<PixelBox> damage;
    if (!whole) {
        const std::size_t n = lastItems_.size();
        const std::size_t m = items.size();
        // The same commands at the start and at the end of both lists are matched at once.
        std::size_t head = 0;
        while (head < n && head < m && same(lastItems_[head], last_, items[head], list)) ++head;
        // The limits keep the tail from reusing items the head took: for old A A and new A the
        // head is 1, nothing is left of the new list, and one old A becomes damage.
        std::size_t tail = 0;
        while (tail < n - head && tail < m - head &&
               same(lastItems_[n - 1 - tail], last_, items[m - 1 - tail], list))
            ++tail;
        // In between, each new command takes the first equal old one after the last match, so
        // the matched commands keep their order in both lists; the rest is damage.
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> oldByHash;
        // Indices go in rising order, so the first usable one found below is the earliest old
        // command after the last match.
        for (std::size_t i = head; i < n - tail; ++i) oldByHash[lastItems_[i].hash].push_back(i);
        std::vector<bool> oldMatched(n, false);
        std::size_t after = head;  // old commands before this are matched or passed over
        // For old A B C and new B A D, B matches and moves `after` to 2. A now lies before that,
        // so its old and new places are both damage, as are those of C and D. Swapping overlapping
        // commands changes pixels even when both remain.
        for (std::size_t j = head; j < m - tail; ++j) {
            bool matched = false;
            auto found = oldByHash.find(items[j].hash);
            if (found != oldByHash.end()) {
                for (std::size_t i : found->second) {
                    if (i < after || !same(lastItems_[i], last_, items[j], list)) continue;
                    oldMatched[i] = true;
                    after = i + 1;
                    matched = true;
                    break;
                }
            }
            if (!matched) damage.push_back(items[j].bounds);
        }
        // An old command without a partner must have its place redrawn so that what lies beneath
        // shows again.
        for (std::size_t i = head; i < n - tail; ++i) {
            if (!oldMatched[i]) damage.push_back(lastItems_[i].bounds);
        }
    }
    // The kept items are looked up in last_, so both are replaced together, and not before the
    // matching is done. The damage holds copies of the boxes, so moving the items away does not
    // affect it.
    last_ = list;
    lastItems_ = std::move(items);
    lastScreen_ = screen;
    valid_ = true;
    if (whole) return {screen};
    if (damage.empty()) return {};
    damage = merge(std::move(damage));
    // The areas are summed, so a pixel in two boxes counts twice, which tips the choice towards a
    // whole redraw. On a 1000x1000 screen the limit is 600000 pixels.
    std::int64_t covered = 0;
    for (const PixelBox& box : damage) covered += box.area();
    if (static_cast<double>(covered) > WHOLE_SCREEN_SHARE * static_cast<double>(screen.area())) return {screen};
    return damage;
}

}  // namespace engine

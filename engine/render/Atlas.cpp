/*
 * Turns painted pictures into one RGBA atlas in two stages: places are first chosen for the queued
 * sprites, which fixes the atlas size, and only then are pixels copied into a buffer of that size.
 * Before copying, each picture's hidden pixels take on nearby colour, and its edges are repeated
 * around it. The queue is emptied at the end, so a later build packs only what was added since.
 */
#include "engine/render/Atlas.h"

#include <algorithm>
#include <numeric>

#include "base/Log.h"

namespace engine {
namespace {

// Gives fully transparent pixels next to the picture the colour of their visible neighbours,
// so that filtering a scaled sprite fades its edge out in its own colour, not in black.
void bleedColour(std::vector<std::uint8_t>& rgba, int w, int h) {
    for (int pass = 0; pass < 2; ++pass) {
        // Reading from a snapshot limits each pass to one pixel of spread; reading the picture
        // being changed would smear colour along the scan order. The second pass builds on the
        // first, reaching two pixels out.
        std::vector<std::uint8_t> source = rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* d = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                if (source[(static_cast<std::size_t>(y) * w + x) * 4 + 3] != 0 || d[0] + d[1] + d[2] != 0) continue;
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::uint8_t* n = &source[(static_cast<std::size_t>(ny) * w + nx) * 4];
                    // Alpha decides first, so a visible black neighbour still counts towards the
                    // average.
                    if (n[3] == 0 && n[0] + n[1] + n[2] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += n[c];
                    ++count;
                }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(sum[c] / count);
            }
        }
    }
}

}  // namespace

void AtlasBuilder::add(std::string sprite, ArtCanvas picture, int left, int top, int right, int bottom) {
    pending_.push_back(Pending{std::move(sprite), std::move(picture), left, top, right, bottom});
}

Atlas AtlasBuilder::build(int maxWidth) {
    constexpr int GAP = 2;
    Atlas atlas;
    atlas.name = name_;
    std::vector<std::size_t> order(pending_.size());
    std::iota(order.begin(), order.end(), 0);
    // Only indices are sorted, so places and names keep the order of adding, and equal heights
    // stay in that order too.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pending_[a].picture.height() > pending_[b].picture.height();
    });

    // Rows (shelves): left to right, a new row when the next sprite does not fit.
    std::vector<std::pair<int, int>> places(pending_.size());
    int x = GAP;
    int y = GAP;
    int rowHeight = 0;
    int usedWidth = 0;
    for (std::size_t i : order) {
        const ArtCanvas& p = pending_[i].picture;
        // With maxWidth 100, a 60x40 sprite lands at (2, 2) and moves x to 64; a 50x30 one would
        // need 116, so it starts a row at (2, 44). The x > GAP test stops a row's first sprite
        // from opening another row.
        if (x + p.width() + GAP > maxWidth && x > GAP) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        places[i] = {x, y};
        x += p.width() + GAP;
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, p.height());
    }
    atlas.width = std::max(usedWidth, 1);
    atlas.height = std::max(y + rowHeight + GAP, 1);
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);

    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        auto [px, py] = places[i];
        const int w = p.picture.width();
        const int h = p.picture.height();
        std::vector<std::uint8_t> pixels = p.picture.toRgba8();
        bool opaque = true;
        for (std::size_t k = 3; k < pixels.size(); k += 4) opaque = opaque && pixels[k] == 255;
        bleedColour(pixels, w, h);
        // Copy row by row, then repeat the outermost pixels into the one-pixel margin.
        auto target = [&](int tx, int ty) {
            return &atlas.rgba[(static_cast<std::size_t>(ty) * atlas.width + tx) * 4];
        };
        // Rows -1 and h clamp to the first and last row, which fills the corners too. Each sprite
        // takes one pixel of the two-pixel gap, so neighbouring margins never overlap.
        for (int sy = -1; sy <= h; ++sy) {
            int cy = std::clamp(sy, 0, h - 1);
            int ty = py + sy;
            const std::uint8_t* row = &pixels[static_cast<std::size_t>(cy) * w * 4];
            std::copy(row, row + static_cast<std::size_t>(w) * 4, target(px, ty));
            std::copy(row, row + 4, target(px - 1, ty));
            std::copy(row + (w - 1) * 4, row + w * 4, target(px + w, ty));
        }
        if (atlas.frames.count(p.name) != 0) base::Log::warning("Atlas :: sprite named twice: " + p.name);
        atlas.frames[p.name] = SpriteFrame{px, py, w, h, p.left, p.top, p.right, p.bottom, opaque};
        atlas.names.push_back(p.name);
    }
    pending_.clear();
    return atlas;
}

}  // namespace engine

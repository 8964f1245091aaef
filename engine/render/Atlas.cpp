/*
 * Turns painted pictures into straight-alpha bytes and packs them into one atlas. Pictures and
 * slots gather in a pending list; build() sorts them by height, lays them out in rows, copies each
 * picture in with a repeated edge, and then leaves the builder empty. A slot takes part in the
 * layout but its pixels stay zero, and its painter travels with the atlas so that paintSlot() can
 * fill the place later. Both routes share the same colour bleeding and the same margin copy, so a
 * slot's bytes match what a packed picture would have.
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
    // Each pass carries colour one pixel further out, so two passes reach two pixels from the
    // visible edge. Alpha stays 0 throughout.
    for (int pass = 0; pass < 2; ++pass) {
        // Neighbours are read from a copy, so a colour written in this pass cannot spread further
        // in the same pass and the result does not depend on scan order.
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
                    // A transparent black neighbour has no colour to give and would darken the
                    // average. Opaque black still counts, as does a transparent pixel coloured by
                    // the first pass.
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

// The picture's bytes as the atlas holds them, and whether every pixel is opaque.
std::vector<std::uint8_t> atlasBytes(const ArtCanvas& picture, bool& opaque) {
    std::vector<std::uint8_t> pixels = picture.toRgba8();
    opaque = true;
    for (std::size_t k = 3; k < pixels.size(); k += 4) opaque = opaque && pixels[k] == 255;
    // An opaque picture has no transparent pixel to give a colour.
    if (!opaque) bleedColour(pixels, picture.width(), picture.height());
    return pixels;
}

// Rows of a large picture painted at a time: a band's floats are 16 bytes a pixel.
constexpr int BAND_ROWS = 64;

// Paints a picture band by band into its bytes.
std::vector<std::uint8_t> paintInBands(int width, int height, const PicturePainter& paint, TextRasterizer& fonts,
                                       bool& opaque) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    opaque = true;
    // The last band may be shorter: a height of 150 gives bands of 64, 64 and 22 rows. The canvas
    // gets y as its offset, so the painter works in the coordinates of the whole picture.
    for (int y = 0; y < height; y += BAND_ROWS) {
        const int rows = std::min(BAND_ROWS, height - y);
        ArtCanvas band(width, rows, 0, y);
        paint(band, fonts);
        const std::vector<std::uint8_t> bytes = band.toRgba8();
        for (std::size_t k = 3; k < bytes.size(); k += 4) opaque = opaque && bytes[k] == 255;
        std::copy(bytes.begin(), bytes.end(), pixels.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    // Bleeding waits until all bands are joined, because a pixel on a band's first or last row
    // takes colour from the neighbouring band.
    if (!opaque) bleedColour(pixels, width, height);
    return pixels;
}

// Copies a sprite's bytes into a picture `stride` pixels wide with its top-left corner at
// (x, y), and repeats its outermost pixels into the one-pixel margin round it.
void placeWithMargin(const std::vector<std::uint8_t>& pixels, int w, int h, std::uint8_t* target, int stride, int x,
                     int y) {
    auto at = [&](int tx, int ty) { return target + (static_cast<std::size_t>(ty) * stride + tx) * 4; };
    // Runs one row above and one below the sprite, with the source row clamped: for h = 3 the rows
    // copied are 0, 0, 1, 2, 2. The side pixels are written on the margin rows too, which fills
    // the corners. The target must have a pixel of room on every side.
    for (int sy = -1; sy <= h; ++sy) {
        const int cy = std::clamp(sy, 0, h - 1);
        const std::uint8_t* row = &pixels[static_cast<std::size_t>(cy) * w * 4];
        std::copy(row, row + static_cast<std::size_t>(w) * 4, at(x, y + sy));
        std::copy(row, row + 4, at(x - 1, y + sy));
        std::copy(row + (w - 1) * 4, row + w * 4, at(x + w, y + sy));
    }
}

}  // namespace

std::vector<std::uint8_t> paintSlot(const AtlasSlot& slot, std::string_view sprite, TextRasterizer& fonts) {
    const int w = slot.place.w;
    const int h = slot.place.h;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w + 2) * (h + 2) * 4, 0);
    const PicturePainter paint = slot.painterOf ? slot.painterOf(sprite) : PicturePainter{};
    // Without a painter the caller still gets a buffer of the full size, wholly transparent.
    if (!paint || w <= 0 || h <= 0) return out;
    bool opaque = false;
    const std::vector<std::uint8_t> pixels = paintInBands(w, h, paint, fonts, opaque);
    placeWithMargin(pixels, w, h, out.data(), w + 2, 1, 1);
    return out;
}

void AtlasBuilder::addBytes(std::string sprite, int width, int height, std::vector<std::uint8_t> pixels, int left,
                            int top, int right, int bottom) {
    Pending p;
    p.name = std::move(sprite);
    p.width = width;
    p.height = height;
    p.pixels = std::move(pixels);
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    pending_.push_back(std::move(p));
}

void AtlasBuilder::add(std::string sprite, ArtCanvas picture, int left, int top, int right, int bottom) {
    bool opaque = false;
    std::vector<std::uint8_t> pixels = atlasBytes(picture, opaque);
    // The size is read before the canvas is replaced by an empty one below.
    const int w = picture.width();
    const int h = picture.height();
    picture = ArtCanvas();
    addBytes(std::move(sprite), w, h, std::move(pixels), left, top, right, bottom);
    pending_.back().opaque = opaque;
}

void AtlasBuilder::addSlot(std::vector<std::string> sprites, int width, int height, bool opaque,
                           std::function<PicturePainter(std::string_view sprite)> painterOf) {
    // Taken before the push, so it is the position the new slot will have in slots_, and later in
    // the atlas's slots.
    const int index = static_cast<int>(slots_.size());
    AtlasSlot slot;
    slot.sprites = std::move(sprites);
    slot.painterOf = std::move(painterOf);
    slots_.push_back(std::move(slot));
    Pending p;
    p.name = slots_.back().sprites.empty() ? std::string() : slots_.back().sprites.front();
    p.width = width;
    p.height = height;
    p.slot = index;
    p.opaque = opaque;
    pending_.push_back(std::move(p));
}

Atlas AtlasBuilder::build(int maxWidth) {
    constexpr int GAP = 2;
    Atlas atlas;
    atlas.name = name_;
    // Only this list of indices is sorted. pending_ keeps the order of adding, which the names and
    // places below follow.
    std::vector<std::size_t> order(pending_.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps rows evenly filled; the stable sort leaves equal heights in the order
    // they were added, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pending_[a].height > pending_[b].height;
    });

    // Rows (shelves): left to right, a new row when the next sprite does not fit.
    std::vector<std::pair<int, int>> places(pending_.size());
    int x = GAP;
    int y = GAP;
    int rowHeight = 0;
    int usedWidth = 0;
    for (std::size_t i : order) {
        const Pending& p = pending_[i];
        // With maxWidth 100 and widths 40, 40 and 20, x goes 2, 44, 86; the third would need 86 +
        // 20 + 2 = 108, so it starts a new row. The test x > GAP lets a sprite too wide for any
        // row stand at the start of one, and the atlas then grows beyond maxWidth.
        if (x + p.width + GAP > maxWidth && x > GAP) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        places[i] = {x, y};
        x += p.width + GAP;
        // x already includes the gap after the sprite, so the right-hand margin lies inside the
        // atlas.
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, p.height);
    }
    atlas.width = std::max(usedWidth, 1);
    atlas.height = std::max(y + rowHeight + GAP, 1);
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);

    auto name = [&](const std::string& sprite, const SpriteFrame& frame) {
        // For a repeated name the later frame replaces the earlier one in the map, while the list
        // of names holds it twice.
        if (atlas.frames.count(sprite) != 0) base::Log::warning("Atlas :: sprite named twice: " + sprite);
        atlas.frames[sprite] = frame;
        atlas.names.push_back(sprite);
    };
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        auto [px, py] = places[i];
        const SpriteFrame frame{px, py, p.width, p.height, p.left, p.top, p.right, p.bottom, p.opaque, p.slot};
        // All of a slot's sprites get the same frame, and the slot keeps a copy of it, from which
        // paintSlot() takes its size.
        if (p.slot >= 0) {
            AtlasSlot& slot = slots_[static_cast<std::size_t>(p.slot)];
            slot.place = frame;
            for (const std::string& sprite : slot.sprites) name(sprite, frame);
            continue;
        }
        // Starting at GAP and stepping by it leaves room for both margins: a sprite 40 wide at x =
        // 2 covers 2 to 41 with margins at 1 and 42, and the next one's margin is at 43.
        placeWithMargin(p.pixels, p.width, p.height, atlas.rgba.data(), atlas.width, px, py);
        // Each picture's bytes go as soon as the atlas holds them.
        std::vector<std::uint8_t>().swap(p.pixels);
        name(p.name, frame);
    }
    // The slots move as a whole, so the indices stored in the frames stay valid.
    atlas.slots = std::move(slots_);
    slots_.clear();
    pending_.clear();
    return atlas;
}

}  // namespace engine

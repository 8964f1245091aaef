#include "engine/platform/sdl/PixelLoops.h"

#include <algorithm>

namespace engine::pixels {
namespace {

// x / 255 rounded to the nearest, exactly, for x up to 255 × 255 + 255 × 255 / 2.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// x / 255 rounded to the nearest, in 16 bits: every product the blends divide fits, so the
// compiler can work on eight channels at a time.
inline std::uint16_t div255(std::uint16_t x) {
    x = static_cast<std::uint16_t>(x + 128);
    return static_cast<std::uint16_t>((x + (x >> 8)) >> 8);
}

inline std::uint16_t times(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a * b); }

// Blends one straight-alpha pixel (already tinted) over another: each colour channel becomes
// (s × a + d × (255 − a)) / 255 and the alpha a + d × (255 − a) / 255, both rounded.
inline std::uint32_t over(std::uint32_t d, std::uint16_t sr, std::uint16_t sg, std::uint16_t sb, std::uint16_t sa) {
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - sa);
    const std::uint16_t db = d & 0xFF, dg = (d >> 8) & 0xFF, dr = (d >> 16) & 0xFF, da = d >> 24;
    const std::uint32_t b = div255(static_cast<std::uint16_t>(times(sb, sa) + times(db, keep)));
    const std::uint32_t g = div255(static_cast<std::uint16_t>(times(sg, sa) + times(dg, keep)));
    const std::uint32_t r = div255(static_cast<std::uint16_t>(times(sr, sa) + times(dr, keep)));
    const std::uint32_t a = div255(static_cast<std::uint16_t>(times(255, sa) + times(da, keep)));
    return a << 24 | r << 16 | g << 8 | b;
}

// One row of source pixels blended over the target's row, in the tint (white: none).
template <bool Tinted>
void blendRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count, Rgba tint) {
    const std::uint16_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i];
        std::uint16_t b = s & 0xFF, g = (s >> 8) & 0xFF, r = (s >> 16) & 0xFF, a = s >> 24;
        if constexpr (Tinted) {
            b = div255(times(b, tb));
            g = div255(times(g, tg));
            r = div255(times(r, tr));
            a = div255(times(a, ta));
        }
        dst[i] = over(dst[i], r, g, b, a);
    }
}

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int count, Rgba tint, bool opaque) {
    constexpr Rgba WHITE{255, 255, 255, 255};
    if (tint == WHITE) {
        if (opaque)
            std::copy_n(src, count, dst);
        else
            blendRow<false>(dst, src, count, tint);
    } else {
        blendRow<true>(dst, src, count, tint);
    }
}

// Where the pixel centres of a stretched axis fall in the source: for each output pixel the
// first of the two source pixels it lies between and the weight (of 256) of the second.
struct AxisSample {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
};

AxisSample sampleAt(int i, int outSize, int sourceSize) {
    if (outSize == sourceSize) return AxisSample{i, i, 0};
    const std::int64_t pos = ((2 * static_cast<std::int64_t>(i) + 1) * sourceSize * 65536) / (2 * static_cast<std::int64_t>(outSize)) - 32768;
    const std::int64_t clamped = std::clamp<std::int64_t>(pos, 0, static_cast<std::int64_t>(sourceSize - 1) * 65536);
    const int first = static_cast<int>(clamped >> 16);
    return AxisSample{first, std::min(first + 1, sourceSize - 1), static_cast<std::uint32_t>((clamped >> 8) & 0xFF)};
}

// The columns [x0, x1) of the output row `y` of the picture's rectangle stretched to `w` × `h`.
class Stretcher {
public:
    Stretcher(const Plane& source, const SourceRect& from, int w, int h, int x0, int x1)
        : source_(source), from_(from), w_(w), h_(h), x0_(x0) {
        columns_.reserve(static_cast<std::size_t>(std::max(0, x1 - x0)));
        for (int x = x0; x < x1; ++x) columns_.push_back(sampleAt(x, w, from.w));
        row_.resize(columns_.size());
    }

    const std::uint32_t* row(int y) {
        const AxisSample v = sampleAt(y, h_, from_.h);
        const std::uint32_t* top = source_.row(from_.y + v.first) + from_.x;
        const std::uint32_t* bottom = source_.row(from_.y + v.second) + from_.x;
        const std::uint32_t wy1 = v.weight, wy0 = 256 - v.weight;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const AxisSample& u = columns_[i];
            const std::uint32_t wx1 = u.weight, wx0 = 256 - u.weight;
            const std::uint32_t p00 = top[u.first], p01 = top[u.second], p10 = bottom[u.first], p11 = bottom[u.second];
            // Two channels a word (red and blue, then alpha and green), 16 bits each: a weighted
            // sum of two bytes with weights of 256 in all stays below 65536.
            auto across = [&](std::uint32_t a, std::uint32_t b) { return ((a * wx0 + b * wx1) >> 8) & 0x00FF00FFu; };
            auto down = [&](std::uint32_t a, std::uint32_t b) { return ((a * wy0 + b * wy1 + 0x00800080u) >> 8) & 0x00FF00FFu; };
            const std::uint32_t rb = down(across(p00 & 0x00FF00FFu, p01 & 0x00FF00FFu), across(p10 & 0x00FF00FFu, p11 & 0x00FF00FFu));
            const std::uint32_t ag = down(across((p00 >> 8) & 0x00FF00FFu, (p01 >> 8) & 0x00FF00FFu),
                                          across((p10 >> 8) & 0x00FF00FFu, (p11 >> 8) & 0x00FF00FFu));
            row_[i] = rb | ag << 8;
        }
        return row_.data();
    }

private:
    const Plane& source_;
    SourceRect from_;
    int w_;
    int h_;
    int x0_;
    std::vector<AxisSample> columns_;
    std::vector<std::uint32_t> row_;
};

}  // namespace

void fill(const Plane& target, const PixelBox& box, Rgba color) {
    const PixelBox b = box.intersect(target.box());
    if (b.empty() || color.a == 0) return;
    if (color.a == 255) {
        const std::uint32_t packed = 0xFF000000u | static_cast<std::uint32_t>(color.r) << 16 |
                                     static_cast<std::uint32_t>(color.g) << 8 | color.b;
        for (int y = b.y0; y < b.y1; ++y) std::fill_n(target.row(y) + b.x0, b.width(), packed);
        return;
    }
    const std::uint16_t r = color.r, g = color.g, b2 = color.b, a = color.a;
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* __restrict row = target.row(y) + b.x0;
        for (int i = 0; i < b.width(); ++i) row[i] = over(row[i], r, g, b2, a);
    }
}

void picture(const Plane& target, const PixelBox& place, const PixelBox& visible, const Plane& source,
             const SourceRect& from, Rgba tint, bool opaque) {
    const PixelBox b = visible.intersect(place).intersect(target.box());
    if (b.empty() || tint.a == 0 || from.w <= 0 || from.h <= 0) return;
    const int w = place.width();
    const int h = place.height();
    if (w == from.w && h == from.h) {
        for (int y = b.y0; y < b.y1; ++y) {
            const std::uint32_t* src = source.row(from.y + y - place.y0) + from.x + (b.x0 - place.x0);
            blendRow(target.row(y) + b.x0, src, b.width(), tint, opaque);
        }
        return;
    }
    Stretcher stretched(source, from, w, h, b.x0 - place.x0, b.x1 - place.x0);
    for (int y = b.y0; y < b.y1; ++y) blendRow(target.row(y) + b.x0, stretched.row(y - place.y0), b.width(), tint, opaque);
}

void stretchInto(const Plane& out, const Plane& source, const SourceRect& from) {
    if (out.width <= 0 || out.height <= 0 || from.w <= 0 || from.h <= 0) return;
    Stretcher stretched(source, from, out.width, out.height, 0, out.width);
    for (int y = 0; y < out.height; ++y) std::copy_n(stretched.row(y), out.width, out.row(y));
}

void coverage(const Plane& target, int placeX, int placeY, const std::uint8_t* mask, int maskWidth, int maskHeight,
              const PixelBox& visible, Rgba color) {
    const PixelBox b = visible.intersect(PixelBox{placeX, placeY, placeX + maskWidth, placeY + maskHeight})
                           .intersect(target.box());
    if (b.empty() || color.a == 0) return;
    const std::uint16_t cr = color.r, cg = color.g, cb = color.b, ca = color.a;
    for (int y = b.y0; y < b.y1; ++y) {
        const std::uint8_t* __restrict m = mask + static_cast<std::ptrdiff_t>(y - placeY) * maskWidth + (b.x0 - placeX);
        std::uint32_t* __restrict row = target.row(y) + b.x0;
        for (int i = 0; i < b.width(); ++i) row[i] = over(row[i], cr, cg, cb, div255(times(m[i], ca)));
    }
}

Rgba tinted(std::uint32_t pixel, Rgba tint) {
    return Rgba{static_cast<std::uint8_t>(div255(((pixel >> 16) & 0xFF) * tint.r)),
                static_cast<std::uint8_t>(div255(((pixel >> 8) & 0xFF) * tint.g)),
                static_cast<std::uint8_t>(div255((pixel & 0xFF) * tint.b)),
                static_cast<std::uint8_t>(div255((pixel >> 24) * tint.a))};
}

bool uniform(const Plane& source, const SourceRect& from, std::uint32_t& colour) {
    if (from.w <= 0 || from.h <= 0) return false;
    const std::uint32_t first = source.row(from.y)[from.x];
    for (int y = from.y; y < from.y + from.h; ++y) {
        const std::uint32_t* row = source.row(y) + from.x;
        if (std::any_of(row, row + from.w, [first](std::uint32_t p) { return p != first; })) return false;
    }
    colour = first;
    return true;
}

}  // namespace engine::pixels

#include "engine/platform/sdl/PixelLoops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// The same arithmetic four pixels at a time, on two registers of eight 16-bit channels (two
// pixels each, blue first, alpha last): every result equals the one-pixel form's exactly.
namespace wide {

inline __m128i load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i low(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i high(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }

// (x + 128) × 257 / 65536 is the same as the one-pixel form's two shifts, for every x it meets.
inline __m128i div255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha in all four of its channels.
inline __m128i alphaOf(__m128i channels) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, 0xFF), 0xFF); }

// The alpha channel of two pixels, where a source's alpha is taken as 255 in the blend.
inline __m128i alphaLanes() { return _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0); }

// over() on two pixels: `s` the source's channels with 255 in alpha, `a` its alpha in every channel.
inline __m128i over(__m128i d, __m128i s, __m128i a) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, keep)));
}

// True when all four pixels have the alpha `value` (0 or 255).
inline bool allAlpha(__m128i pixels, std::uint32_t value) {
    const __m128i mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i want = _mm_set1_epi32(static_cast<int>(value << 24));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, mask), want)) == 0xFFFF;
}

}  // namespace wide
#endif

// One row of source pixels blended over the target's row, in the tint (white: none).
template <bool Tinted>
void blendRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int count, Rgba tint) {
    const std::uint16_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    int i = 0;
#if defined(__SSE2__)
    const __m128i tints = _mm_set_epi16(ta, tr, tg, tb, ta, tr, tg, tb);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = wide::load(src + i);
        // Empty pixels leave the target as it is, opaque ones untinted replace it.
        if (wide::allAlpha(s, 0)) continue;
        if (!Tinted && wide::allAlpha(s, 255)) {
            wide::store(dst + i, s);
            continue;
        }
        const __m128i d = wide::load(dst + i);
        __m128i sLow = wide::low(s), sHigh = wide::high(s);
        if constexpr (Tinted) {
            sLow = wide::div255(_mm_mullo_epi16(sLow, tints));
            sHigh = wide::div255(_mm_mullo_epi16(sHigh, tints));
        }
        const __m128i aLow = wide::alphaOf(sLow), aHigh = wide::alphaOf(sHigh);
        const __m128i outLow = wide::over(wide::low(d), _mm_or_si128(sLow, wide::alphaLanes()), aLow);
        const __m128i outHigh = wide::over(wide::high(d), _mm_or_si128(sHigh, wide::alphaLanes()), aHigh);
        wide::store(dst + i, _mm_packus_epi16(outLow, outHigh));
    }
#endif
    for (; i < count; ++i) {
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
// Each output pixel mixes the two source columns it lies between (the sum of each channel
// cut to whole values) and then the two source rows (rounded). A source row mixed across is
// kept for the next output rows that fall beside it, so a picture stretched taller mixes each
// of its rows across once.
class Stretcher {
public:
    Stretcher(const Plane& source, const SourceRect& from, int w, int h, int x0, int x1)
        : source_(source), from_(from), h_(h) {
        columns_.reserve(static_cast<std::size_t>(std::max(0, x1 - x0)));
        for (int x = x0; x < x1; ++x) columns_.push_back(sampleAt(x, w, from.w));
        row_.resize(columns_.size());
        for (Across& kept : kept_) kept.channels.resize(columns_.size() * 4);
#if defined(__SSE2__)
        firstWeights_.reserve(columns_.size() * 4);
        for (const AxisSample& u : columns_) firstWeights_.insert(firstWeights_.end(), 4, static_cast<std::uint16_t>(256 - u.weight));
#endif
    }

    const std::uint32_t* row(int y) {
        const AxisSample v = sampleAt(y, h_, from_.h);
        // The upper row is the one used last when the lower is made, so it is never the one replaced.
        const std::uint16_t* upper = kept_[across(v.first)].channels.data();
        const std::uint16_t* lower = kept_[across(v.second)].channels.data();
        const std::uint16_t wy1 = static_cast<std::uint16_t>(v.weight), wy0 = static_cast<std::uint16_t>(256 - v.weight);
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(wy0));
        const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(wy1));
        auto down = [&](std::size_t lane) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + lane));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + lane));
            const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, upperWeight), _mm_mullo_epi16(b, lowerWeight));
            return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
        };
        for (; i + 4 <= columns_.size(); i += 4) wide::store(&row_[i], _mm_packus_epi16(down(i * 4), down(i * 4 + 8)));
#endif
        for (; i < columns_.size(); ++i) {
            std::uint32_t pixel = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                // A weighted sum of two channels with weights of 256 in all stays below 65536.
                const std::uint32_t mixed = (upper[i * 4 + c] * wy0 + lower[i * 4 + c] * wy1 + 128u) >> 8;
                pixel |= mixed << (8 * c);
            }
            row_[i] = pixel;
        }
        return row_.data();
    }

private:
    // A source row mixed across at every column: four 16-bit channels a column, blue first.
    struct Across {
        int sourceRow = -1;
        std::uint64_t used = 0;
        std::vector<std::uint16_t> channels;
    };

    // The slot holding source row `r` mixed across, made now in the slot used least lately if need be.
    std::size_t across(int r) {
        ++uses_;
        for (std::size_t slot = 0; slot < kept_.size(); ++slot) {
            if (kept_[slot].sourceRow != r) continue;
            kept_[slot].used = uses_;
            return slot;
        }
        std::size_t slot = 0;
        for (std::size_t other = 1; other < kept_.size(); ++other) {
            if (kept_[other].used < kept_[slot].used) slot = other;
        }
        Across& made = kept_[slot];
        made.sourceRow = r;
        made.used = uses_;
        const std::uint32_t* line = source_.row(from_.y + r) + from_.x;
        std::uint16_t* out = made.channels.data();
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i whole = _mm_set1_epi16(256);
        for (; i + 4 <= columns_.size(); i += 4) {
            const AxisSample* u = &columns_[i];
            const __m128i left = _mm_set_epi32(static_cast<int>(line[u[3].first]), static_cast<int>(line[u[2].first]),
                                               static_cast<int>(line[u[1].first]), static_cast<int>(line[u[0].first]));
            const __m128i right = _mm_set_epi32(static_cast<int>(line[u[3].second]), static_cast<int>(line[u[2].second]),
                                                static_cast<int>(line[u[1].second]), static_cast<int>(line[u[0].second]));
            for (std::size_t half = 0; half < 2; ++half) {
                const __m128i wx0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&firstWeights_[i * 4 + half * 8]));
                const __m128i wx1 = _mm_sub_epi16(whole, wx0);
                const __m128i a = half == 0 ? wide::low(left) : wide::high(left);
                const __m128i b = half == 0 ? wide::low(right) : wide::high(right);
                const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wx0), _mm_mullo_epi16(b, wx1)), 8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4 + half * 8), mixed);
            }
        }
#endif
        for (; i < columns_.size(); ++i) {
            const AxisSample& u = columns_[i];
            const std::uint32_t wx1 = u.weight, wx0 = 256 - u.weight;
            for (std::size_t c = 0; c < 4; ++c) {
                const std::uint32_t a = (line[u.first] >> (8 * c)) & 0xFF, b = (line[u.second] >> (8 * c)) & 0xFF;
                out[i * 4 + c] = static_cast<std::uint16_t>((a * wx0 + b * wx1) >> 8);
            }
        }
        return slot;
    }

    const Plane& source_;
    SourceRect from_;
    int h_;
    std::vector<AxisSample> columns_;
    std::vector<std::uint32_t> row_;
    std::array<Across, 2> kept_;
    std::uint64_t uses_ = 0;
#if defined(__SSE2__)
    std::vector<std::uint16_t> firstWeights_;  // each column's weight of its first pixel, in all four channels
#endif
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
#if defined(__SSE2__)
    const __m128i source = _mm_set_epi16(255, r, g, b2, 255, r, g, b2);
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
#endif
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* __restrict row = target.row(y) + b.x0;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= b.width(); i += 4) {
            const __m128i d = wide::load(row + i);
            wide::store(row + i, _mm_packus_epi16(wide::over(wide::low(d), source, alpha),
                                                  wide::over(wide::high(d), source, alpha)));
        }
#endif
        for (; i < b.width(); ++i) row[i] = over(row[i], r, g, b2, a);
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

namespace {

// The affine map from an output pixel (x, y) to the point of the picture under its centre, in
// source pixels whose centres are whole numbers, as 16.16 fixed point: u = ux·x + uy·y + u0,
// the same for a pixel wherever a drawing of the picture starts.
struct TurnMap {
    std::int64_t ux = 0, uy = 0, u0 = 0;
    std::int64_t vx = 0, vy = 0, v0 = 0;
};

TurnMap turnMap(const Turn& turn, const SourceRect& from) {
    const double radians = static_cast<double>(turn.degrees) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const double cx = turn.x + turn.w / 2.0, cy = turn.y + turn.h / 2.0;
    // Back through the turn (its inverse), then from output pixels to source pixels.
    const double kx = (turn.mirrored ? -1.0 : 1.0) * from.w / turn.w;
    const double ky = static_cast<double>(from.h) / turn.h;
    const double ux = c * kx, uy = s * kx, vx = -s * ky, vy = c * ky;
    const double u0 = ux * (0.5 - cx) + uy * (0.5 - cy) + from.w / 2.0 - 0.5;
    const double v0 = vx * (0.5 - cx) + vy * (0.5 - cy) + from.h / 2.0 - 0.5;
    auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * 65536.0)); };
    return TurnMap{fixed(ux), fixed(uy), fixed(u0), fixed(vx), fixed(vy), fixed(v0)};
}

}  // namespace

PixelBox turnedBounds(const Turn& turn, const SourceRect& from) {
    if (turn.w <= 0 || turn.h <= 0 || from.w <= 0 || from.h <= 0) return PixelBox{};
    const PixelRect turned = turnedRect(PixelRect{turn.x, turn.y, turn.w, turn.h}, turn.x + turn.w / 2,
                                        turn.y + turn.h / 2, turn.degrees);
    // Half a source pixel beyond the edge still mixes in some of it, and one more for rounding.
    const float margin = 0.5f * std::max(turn.w / static_cast<float>(from.w), turn.h / static_cast<float>(from.h)) + 1;
    return PixelBox{static_cast<int>(std::floor(turned.x - margin)), static_cast<int>(std::floor(turned.y - margin)),
                    static_cast<int>(std::ceil(turned.x + turned.w + margin)),
                    static_cast<int>(std::ceil(turned.y + turned.h + margin))};
}

void turnedPicture(const Plane& target, const PixelBox& visible, const Plane& source, const SourceRect& from,
                   const Turn& turn, Rgba tint) {
    const PixelBox b = visible.intersect(turnedBounds(turn, from)).intersect(target.box());
    if (b.empty() || tint.a == 0) return;
    const TurnMap m = turnMap(turn, from);
    const std::int64_t uEnd = static_cast<std::int64_t>(from.w) * 65536, vEnd = static_cast<std::int64_t>(from.h) * 65536;
#if defined(__SSE2__)
    const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
#else
    const std::uint16_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
#endif
    // The columns of a row whose points may lie within a source pixel of the picture: from
    // `first`, whose value is `at`, in steps of `step`, kept between `low` and `high` (excluded).
    auto narrow = [](std::int64_t at, std::int64_t step, std::int64_t low, std::int64_t high, int& x0, int& x1) {
        if (step == 0) {
            if (at <= low || at >= high) x1 = x0;
            return;
        }
        // Solved in floating point and widened by a column each way: the exact test is made per pixel.
        const double a = static_cast<double>(low - at) / static_cast<double>(step);
        const double c = static_cast<double>(high - at) / static_cast<double>(step);
        const double lo = std::min(a, c), hi = std::max(a, c);
        x0 = std::max(x0, static_cast<int>(std::floor(std::max(lo, -1e9))) - 1);
        x1 = std::min(x1, static_cast<int>(std::ceil(std::min(hi, 1e9))) + 1);
    };
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* row = target.row(y);
        const std::int64_t uRow = m.uy * y + m.u0, vRow = m.vy * y + m.v0;
        int first = 0, last = b.x1 - b.x0;
        narrow(uRow + m.ux * b.x0, m.ux, -65536, uEnd, first, last);
        narrow(vRow + m.vx * b.x0, m.vx, -65536, vEnd, first, last);
        // Each point is found by adding whole steps from the row's start, so it is the same
        // point wherever the drawing begins.
        std::int64_t u = uRow + m.ux * (b.x0 + first);
        std::int64_t v = vRow + m.vx * (b.x0 + first);
        for (int x = b.x0 + first; x < b.x0 + last; ++x, u += m.ux, v += m.vx) {
            // Points a whole source pixel or more beyond the edge take nothing of the picture.
            if (u <= -65536 || v <= -65536 || u >= uEnd || v >= vEnd) continue;
            const int u0 = static_cast<int>(u >> 16), v0 = static_cast<int>(v >> 16);
            const std::uint32_t wu = static_cast<std::uint32_t>((u >> 8) & 0xFF), wv = static_cast<std::uint32_t>((v >> 8) & 0xFF);
            // The four source pixels around the point; one beyond the edge has the edge's colour
            // and no alpha.
            std::uint32_t taps[4];
            if (u0 >= 0 && v0 >= 0 && u0 + 1 < from.w && v0 + 1 < from.h) {
                const std::uint32_t* above = source.row(from.y + v0) + from.x + u0;
                const std::uint32_t* below = source.row(from.y + v0 + 1) + from.x + u0;
                taps[0] = above[0];
                taps[1] = above[1];
                taps[2] = below[0];
                taps[3] = below[1];
            } else {
                for (int k = 0; k < 4; ++k) {
                    const int su = u0 + (k & 1), sv = v0 + (k >> 1);
                    const bool inside = su >= 0 && sv >= 0 && su < from.w && sv < from.h;
                    const std::uint32_t p =
                        source.row(from.y + std::clamp(sv, 0, from.h - 1))[from.x + std::clamp(su, 0, from.w - 1)];
                    taps[k] = inside ? p : p & 0x00FFFFFFu;
                }
            }
            if (((taps[0] | taps[1] | taps[2] | taps[3]) >> 24) == 0) continue;  // all empty
#if defined(__SSE2__)
            // The same sums on one register: the upper and lower pair mixed across at once (16
            // bits a channel), then down in 32 bits, then tinted and blended as picture() does.
            const __m128i left = wide::low(_mm_set_epi32(0, 0, static_cast<int>(taps[2]), static_cast<int>(taps[0])));
            const __m128i right = wide::low(_mm_set_epi32(0, 0, static_cast<int>(taps[3]), static_cast<int>(taps[1])));
            const __m128i across = _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - wu))),
                                                 _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<short>(wu))));
            const __m128i downWeights = _mm_set_epi16(static_cast<short>(wv), static_cast<short>(wv), static_cast<short>(wv),
                                                      static_cast<short>(wv), static_cast<short>(256 - wv),
                                                      static_cast<short>(256 - wv), static_cast<short>(256 - wv),
                                                      static_cast<short>(256 - wv));
            const __m128i productLow = _mm_mullo_epi16(across, downWeights);
            const __m128i productHigh = _mm_mulhi_epu16(across, downWeights);
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(productLow, productHigh),
                                                            _mm_unpackhi_epi16(productLow, productHigh)),
                                              _mm_set1_epi32(32768));
            __m128i mixed = _mm_srli_epi32(sum, 16);  // four channels, one 32-bit lane each
            mixed = _mm_packs_epi32(mixed, mixed);     // eight 16-bit lanes: the pixel twice
            mixed = wide::div255(_mm_mullo_epi16(mixed, tints));
            const __m128i alpha = wide::alphaOf(mixed);
            if (_mm_cvtsi128_si32(alpha) == 0) continue;
            const __m128i d = wide::low(_mm_cvtsi32_si128(static_cast<int>(row[x])));
            const __m128i out = wide::over(d, _mm_or_si128(mixed, wide::alphaLanes()), alpha);
            row[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
#else
            std::uint32_t mixed[4];
            for (int c = 0; c < 4; ++c) {
                auto ch = [&](int k) { return (taps[k] >> (8 * c)) & 0xFF; };
                const std::uint32_t top = ch(0) * (256 - wu) + ch(1) * wu;
                const std::uint32_t bottom = ch(2) * (256 - wu) + ch(3) * wu;
                mixed[c] = (top * (256 - wv) + bottom * wv + 32768) >> 16;
            }
            std::uint16_t sb = static_cast<std::uint16_t>(mixed[0]), sg = static_cast<std::uint16_t>(mixed[1]);
            std::uint16_t sr = static_cast<std::uint16_t>(mixed[2]), sa = static_cast<std::uint16_t>(mixed[3]);
            sb = div255(times(sb, tb));
            sg = div255(times(sg, tg));
            sr = div255(times(sr, tr));
            sa = div255(times(sa, ta));
            if (sa == 0) continue;
            row[x] = over(row[x], sr, sg, sb, sa);
#endif
        }
    }
}

void coverage(const Plane& target, int placeX, int placeY, const std::uint8_t* mask, int maskWidth, int maskHeight,
              const PixelBox& visible, Rgba color) {
    const PixelBox b = visible.intersect(PixelBox{placeX, placeY, placeX + maskWidth, placeY + maskHeight})
                           .intersect(target.box());
    if (b.empty() || color.a == 0) return;
    const std::uint16_t cr = color.r, cg = color.g, cb = color.b, ca = color.a;
#if defined(__SSE2__)
    const __m128i source = _mm_set_epi16(255, cr, cg, cb, 255, cr, cg, cb);
    const __m128i strength = _mm_set1_epi16(static_cast<short>(ca));
#endif
    for (int y = b.y0; y < b.y1; ++y) {
        const std::uint8_t* __restrict m = mask + static_cast<std::ptrdiff_t>(y - placeY) * maskWidth + (b.x0 - placeX);
        std::uint32_t* __restrict row = target.row(y) + b.x0;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= b.width(); i += 4) {
            std::int32_t four = 0;
            std::memcpy(&four, m + i, sizeof four);
            if (four == 0) continue;  // no ink: the target stays
            // The four coverages times the colour's alpha, each spread over its pixel's channels.
            const __m128i alphas = wide::div255(_mm_mullo_epi16(wide::low(_mm_cvtsi32_si128(four)), strength));
            const __m128i pairs = _mm_unpacklo_epi16(alphas, alphas);
            const __m128i d = wide::load(row + i);
            wide::store(row + i, _mm_packus_epi16(wide::over(wide::low(d), source, _mm_unpacklo_epi32(pairs, pairs)),
                                                  wide::over(wide::high(d), source, _mm_unpackhi_epi32(pairs, pairs))));
        }
#endif
        for (; i < b.width(); ++i) row[i] = over(row[i], cr, cg, cb, div255(times(m[i], ca)));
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

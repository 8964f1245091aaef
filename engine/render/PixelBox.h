// A rectangle of whole output pixels, from (x0, y0) up to but not including (x1, y1): what a
// back end writes, what a frame redraws.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t area() const { return empty() ? 0 : static_cast<std::int64_t>(width()) * height(); }
    bool contains(const PixelBox& o) const { return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1); }

    PixelBox intersect(const PixelBox& o) const {
        PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? PixelBox{} : r;
    }
    // The smallest box holding both (an empty one adds nothing).
    PixelBox unite(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return PixelBox{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelBox grown(int by) const { return empty() ? *this : PixelBox{x0 - by, y0 - by, x1 + by, y1 + by}; }

    friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

}  // namespace engine

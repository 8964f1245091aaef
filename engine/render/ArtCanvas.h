// A software RGBA canvas on which the start-up art is painted with smooth edges: shapes are
// given as signed distance functions and each pixel is covered by the part of it inside the
// shape, so circles, rounded corners and strokes come out anti-aliased at any size.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// A straight-alpha colour with float channels from 0 to 1.
struct ColorF {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr ColorF rgb(int r, int g, int b, float a = 1.0f) {
        return ColorF{r / 255.0f, g / 255.0f, b / 255.0f, a};
    }
    constexpr ColorF withAlpha(float alpha) const { return ColorF{r, g, b, a * alpha}; }
    ColorF scaled(float k) const {
        return ColorF{std::min(1.0f, r * k), std::min(1.0f, g * k), std::min(1.0f, b * k), a};
    }
    static ColorF mix(const ColorF& x, const ColorF& y, float t) {
        return ColorF{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                      x.a + (y.a - x.a) * t};
    }
};

struct PointF {
    float x = 0;
    float y = 0;
};

// An 8-bit coverage picture (a rendered text line, for instance) painted in a colour.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return alpha[static_cast<std::size_t>(y) * width + x] / 255.0f;
    }
    // Bilinear sample with pixel centres at half-integers.
    float sample(float x, float y) const {
        float fx = x - 0.5f;
        float fy = y - 0.5f;
        int x0 = static_cast<int>(std::floor(fx));
        int y0 = static_cast<int>(std::floor(fy));
        float tx = fx - x0;
        float ty = fy - y0;
        float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
        float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
        return top * (1 - ty) + bottom * ty;
    }
};

// Signed distance functions in pixels: negative inside, positive outside.
namespace sdf {

// Plain length: the library's hypot guards against overflow that pixel distances never reach.
inline float len(float x, float y) { return std::sqrt(x * x + y * y); }

inline float circle(float x, float y, float cx, float cy, float r) {
    return len(x - cx, y - cy) - r;
}

// Distance to an axis-aligned ellipse, close enough near the edge for anti-aliasing.
inline float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float nx = (x - cx) / rx;
    float ny = (y - cy) / ry;
    float k = len(nx, ny);
    if (k < 1e-6f) return -std::min(rx, ry);
    float gx = nx / rx;
    float gy = ny / ry;
    float gradient = len(gx, gy) / k;
    return (k - 1.0f) / std::max(gradient, 1e-6f);
}

// A rectangle from (x0, y0) to (x1, y1) with corners rounded by radius.
inline float roundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) * 0.5f;
    float cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - radius;
    float hy = (y1 - y0) * 0.5f - radius;
    float qx = std::abs(x - cx) - hx;
    float qy = std::abs(y - cy) - hy;
    float outside = len(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

inline float segment(float x, float y, PointF a, PointF b) {
    float px = x - a.x;
    float py = y - a.y;
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return len(px - dx * t, py - dy * t);
}

// A closed polygon (points in order, either winding).
inline float polygon(float x, float y, const PointF* points, int count) {
    float d = 1e30f;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const PointF& a = points[i];
        const PointF& b = points[j];
        d = std::min(d, segment(x, y, a, b));
        if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside ? -d : d;
}

// A band between two radii, limited to the angles [from, to] (radians, y down, clockwise).
inline float annularSector(float x, float y, float cx, float cy, float innerR, float outerR, float from,
                           float to) {
    float dx = x - cx;
    float dy = y - cy;
    float r = len(dx, dy);
    float radial = std::max(innerR - r, r - outerR);
    float angle = std::atan2(dy, dx);
    float mid = (from + to) * 0.5f;
    float half = (to - from) * 0.5f;
    float off = std::remainder(angle - mid, 6.2831853f);
    float angular = (std::abs(off) - half) * r;
    return std::max(radial, angular);
}

}  // namespace sdf

class ArtCanvas {
public:
    ArtCanvas() = default;
    ArtCanvas(int width, int height) : ArtCanvas(width, height, 0, 0) {}
    // A window onto a larger picture: the pixels from (originX, originY), `width` by `height`.
    // Everything is painted at the larger picture's coordinates and only the window is kept,
    // so a large picture painted window by window comes out exactly as painted whole, while
    // only one window is held at a time.
    ArtCanvas(int width, int height, int originX, int originY)
        : width_(width), height_(height), originX_(originX), originY_(originY),
          pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    // Paints `paint(x, y)` (a straight-alpha ColorF) wherever `shape(x, y)` (a signed distance
    // in pixels) covers the pixel, within the box [x0, x1) × [y0, y1).
    template <typename Shape, typename Paint>
    void fill(float x0, float y0, float x1, float y1, Shape&& shape, Paint&& paint) {
        int ix0 = std::max(originX_, static_cast<int>(std::floor(x0)) - 1);
        int iy0 = std::max(originY_, static_cast<int>(std::floor(y0)) - 1);
        int ix1 = std::min(right(), static_cast<int>(std::ceil(x1)) + 1);
        int iy1 = std::min(bottom(), static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y) {
            float py = y + 0.5f;
            for (int x = ix0; x < ix1; ++x) {
                float px = x + 0.5f;
                float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                blend(x, y, paint(px, py), coverage);
            }
        }
    }

    template <typename Shape>
    void fill(float x0, float y0, float x1, float y1, Shape&& shape, ColorF color) {
        fill(x0, y0, x1, y1, std::forward<Shape>(shape), [color](float, float) { return color; });
    }

    // Sets every pixel to `paint(x, y)`, opaque or not, without blending (a background).
    template <typename Paint>
    void paintAll(Paint&& paint) {
        for (int y = originY_; y < bottom(); ++y) {
            for (int x = originX_; x < right(); ++x) {
                ColorF c = paint(x + 0.5f, y + 0.5f);
                float* d = at(x, y);
                d[0] = c.r * c.a;
                d[1] = c.g * c.a;
                d[2] = c.b * c.a;
                d[3] = c.a;
            }
        }
    }

    // Paints a coverage picture with its top-left corner at (x, y).
    void drawMask(const AlphaMask& mask, int x, int y, ColorF color) {
        for (int my = 0; my < mask.height; ++my) {
            int ty = y + my;
            if (ty < originY_ || ty >= bottom()) continue;
            for (int mx = 0; mx < mask.width; ++mx) {
                int tx = x + mx;
                if (tx < originX_ || tx >= right()) continue;
                float c = mask.at(mx, my);
                if (c > 0.0f) blend(tx, ty, color, c);
            }
        }
    }

    // Paints a coverage picture centred on (cx, cy), scaled and turned clockwise by `radians`.
    void drawMaskTransformed(const AlphaMask& mask, float cx, float cy, float radians, float scale,
                             ColorF color) {
        float c = std::cos(radians);
        float s = std::sin(radians);
        float halfW = mask.width * 0.5f * scale;
        float halfH = mask.height * 0.5f * scale;
        float extent = sdf::len(halfW, halfH) + 2.0f;
        int ix0 = std::max(originX_, static_cast<int>(cx - extent));
        int iy0 = std::max(originY_, static_cast<int>(cy - extent));
        int ix1 = std::min(right(), static_cast<int>(cx + extent) + 1);
        int iy1 = std::min(bottom(), static_cast<int>(cy + extent) + 1);
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                float dx = x + 0.5f - cx;
                float dy = y + 0.5f - cy;
                // Undo the turn and the scale to find the mask point under this pixel.
                float u = (dx * c + dy * s) / scale + mask.width * 0.5f;
                float v = (-dx * s + dy * c) / scale + mask.height * 0.5f;
                float coverage = mask.sample(u, v);
                if (coverage > 0.0f) blend(x, y, color, coverage);
            }
        }
    }

    // Paints another canvas over this one with its top-left corner at (x, y).
    void drawCanvas(const ArtCanvas& source, int x, int y, float opacity = 1.0f) {
        for (int sy = 0; sy < source.height_; ++sy) {
            int ty = y + sy;
            if (ty < originY_ || ty >= bottom()) continue;
            for (int sx = 0; sx < source.width_; ++sx) {
                int tx = x + sx;
                if (tx < originX_ || tx >= right()) continue;
                const float* s = source.local(sx, sy);
                if (s[3] <= 0.0f) continue;
                float* d = at(tx, ty);
                float k = 1.0f - s[3] * opacity;
                for (int i = 0; i < 4; ++i) d[i] = s[i] * opacity + d[i] * k;
            }
        }
    }

    // Paints another canvas stretched over the box (x, y, w, h) with bilinear sampling; used to
    // lay a round picture flat (a chip's face seen at an angle).
    void drawCanvasScaled(const ArtCanvas& source, float x, float y, float w, float h, float opacity = 1.0f) {
        int ix0 = std::max(originX_, static_cast<int>(std::floor(x)));
        int iy0 = std::max(originY_, static_cast<int>(std::floor(y)));
        int ix1 = std::min(right(), static_cast<int>(std::ceil(x + w)));
        int iy1 = std::min(bottom(), static_cast<int>(std::ceil(y + h)));
        float sx = source.width_ / w;
        float sy = source.height_ / h;
        for (int ty = iy0; ty < iy1; ++ty) {
            for (int tx = ix0; tx < ix1; ++tx) {
                float u = (tx + 0.5f - x) * sx - 0.5f;
                float v = (ty + 0.5f - y) * sy - 0.5f;
                int u0 = static_cast<int>(std::floor(u));
                int v0 = static_cast<int>(std::floor(v));
                float fu = u - u0;
                float fv = v - v0;
                float sample[4] = {0, 0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    int cu = u0 + (k & 1);
                    int cv = v0 + (k >> 1);
                    if (cu < 0 || cv < 0 || cu >= source.width_ || cv >= source.height_) continue;
                    float weight = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
                    const float* p = source.local(cu, cv);
                    for (int c = 0; c < 4; ++c) sample[c] += p[c] * weight;
                }
                if (sample[3] <= 0.0f) continue;
                float* d = at(tx, ty);
                float keep = 1.0f - sample[3] * opacity;
                for (int c = 0; c < 4; ++c) d[c] = sample[c] * opacity + d[c] * keep;
            }
        }
    }

    // Multiplies the colour (not the alpha) of every covered pixel by `factor(x, y)`; used
    // for shading and the felt's grain.
    template <typename Factor>
    void shade(Factor&& factor) {
        for (int y = originY_; y < bottom(); ++y) {
            for (int x = originX_; x < right(); ++x) {
                float* d = at(x, y);
                if (d[3] <= 0.0f) continue;
                float k = factor(x + 0.5f, y + 0.5f);
                for (int i = 0; i < 3; ++i) d[i] = std::clamp(d[i] * k, 0.0f, d[3]);
            }
        }
    }

    // Straight-alpha colour of one pixel (at the picture's coordinates).
    ColorF pixel(int x, int y) const {
        const float* p = at(x, y);
        if (p[3] <= 0.0f) return ColorF{0, 0, 0, 0};
        return ColorF{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
    }

    // The picture as straight-alpha bytes R, G, B, A, row after row.
    std::vector<std::uint8_t> toRgba8() const {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
        for (std::size_t i = 0, n = static_cast<std::size_t>(width_) * height_; i < n; ++i) {
            const float* p = &pixels_[i * 4];
            float a = std::clamp(p[3], 0.0f, 1.0f);
            std::uint8_t* o = &out[i * 4];
            if (a <= 0.0f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) o[c] = toByte(p[c] / a);
            o[3] = toByte(a);
        }
        return out;
    }

private:
    static std::uint8_t toByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    int right() const { return originX_ + width_; }
    int bottom() const { return originY_ + height_; }
    // A pixel at the picture's coordinates, and at the window's own.
    float* at(int x, int y) { return local(x - originX_, y - originY_); }
    const float* at(int x, int y) const { return local(x - originX_, y - originY_); }
    float* local(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    const float* local(int x, int y) const {
        return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    }
    void blend(int x, int y, const ColorF& color, float coverage) {
        float* d = at(x, y);
        float a = color.a * coverage;
        float k = 1.0f - a;
        d[0] = color.r * a + d[0] * k;
        d[1] = color.g * a + d[1] * k;
        d[2] = color.b * a + d[2] * k;
        d[3] = a + d[3] * k;
    }

    int width_ = 0;
    int height_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    std::vector<float> pixels_;  // premultiplied R, G, B, A
};

}  // namespace engine

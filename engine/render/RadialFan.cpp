#include "engine/render/RadialFan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float PI = 3.14159265f;

struct Point {
    float x, y;
};

}  // namespace

std::vector<FanVertex> radialFan(const SpriteCommand& c) {
    const float amount = std::clamp(c.radialAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    const PixelRect& r = c.dest;
    // The centre of the sweep, where it starts and how far it goes, in screen angles (degrees
    // from three o'clock, growing clockwise since y grows downwards).
    Point centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float start = -90.0f;
    float span = 360.0f;
    if (c.radial == RadialFill::Quarter) {
        centre = Point{r.x, r.y + r.h};
        span = 90.0f;
    } else if (c.radial == RadialFill::Half) {
        centre = Point{r.x + r.w * 0.5f, r.y + r.h};
        start = -180.0f;
        span = 180.0f;
    }
    float from = start;
    float to = start + span * amount;
    if (c.radialCounterClockwise) {
        // The same sweep run the other way: it starts where the clockwise one would end.
        to = start + span;
        from = to - span * amount;
    }
    // Where a ray from the centre leaves the rectangle.
    auto edgePoint = [&](float degrees) {
        const float a = degrees * PI / 180.0f;
        const float dx = std::cos(a);
        const float dy = std::sin(a);
        float t = std::numeric_limits<float>::max();
        if (dx > 1e-6f) t = std::min(t, (r.x + r.w - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (r.x - centre.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (r.y + r.h - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (r.y - centre.y) / dy);
        if (t == std::numeric_limits<float>::max()) t = 0;
        return Point{centre.x + dx * t, centre.y + dy * t};
    };
    // The sweep's ends and every corner between them: consecutive points then share an edge,
    // so the fan of triangles covers exactly the swept part of the rectangle.
    std::vector<float> angles{from};
    const Point corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    std::vector<float> between;
    for (const Point& corner : corners) {
        const float dx = corner.x - centre.x;
        const float dy = corner.y - centre.y;
        if (std::abs(dx) < 1e-3f && std::abs(dy) < 1e-3f) continue;  // the centre itself
        float a = std::atan2(dy, dx) * 180.0f / PI;
        while (a < from) a += 360.0f;
        if (a < to) between.push_back(a);
    }
    std::sort(between.begin(), between.end());
    angles.insert(angles.end(), between.begin(), between.end());
    angles.push_back(to);

    const float turn = c.rotationDegrees * PI / 180.0f;
    const Point pivot{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    auto vertex = [&](Point p) {
        // Texture coordinates from the unturned place; the picture then turns about its centre.
        float u = (p.x - r.x) / std::max(1e-3f, r.w);
        const float v = (p.y - r.y) / std::max(1e-3f, r.h);
        if (c.flipX) u = 1.0f - u;
        const float x = p.x - pivot.x;
        const float y = p.y - pivot.y;
        return FanVertex{pivot.x + x * std::cos(turn) - y * std::sin(turn),
                         pivot.y + x * std::sin(turn) + y * std::cos(turn), u, v};
    };
    std::vector<FanVertex> fan;
    fan.reserve((angles.size() - 1) * 3);
    const FanVertex middle = vertex(centre);
    Point previous = edgePoint(angles.front());
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const Point next = edgePoint(angles[i]);
        fan.insert(fan.end(), {middle, vertex(previous), vertex(next)});
        previous = next;
    }
    return fan;
}

}  // namespace engine

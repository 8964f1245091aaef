/*
 * Maps between screen pixels and world units for an orthographic camera that registers with the
 * engine for its whole lifetime. The viewport holds fractions of the screen, so both conversions
 * first turn it into pixels using the current screen size. Setters and enabling or disabling
 * request a redraw. Only the object's position enters the mapping, not its rotation or scale.
 */
#include "engine/core/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

Camera::Camera() { engine().addCamera(this); }

Camera::~Camera() { engine().removeCamera(this); }

void Camera::setOrthographicSize(float halfHeight) {
    // Zero, negative and NaN sizes become a tiny positive one, which keeps worldToScreen from
    // dividing by zero.
    orthographicSize_ = halfHeight > 0 ? halfHeight : 1e-3f;
    engine().requestRedraw();
}

void Camera::setDepth(float depth) {
    depth_ = depth;
    engine().requestRedraw();
}

void Camera::setViewport(const ViewportRect& viewport) {
    viewport_ = viewport;
    engine().requestRedraw();
}

void Camera::onEnable() { engine().requestRedraw(); }

void Camera::onDisable() { engine().requestRedraw(); }

float Camera::worldUnitsPerPixel() const {
    const float pixels = viewport_.height * engine().screen().height();
    // The view is twice the half-height tall: size 360 over 720 pixels gives 1 unit per pixel. An
    // empty viewport gives 0.
    return pixels > 0 ? 2 * orthographicSize_ / pixels : 0;
}

Vec3 Camera::screenToWorld(float x, float y) const {
    const Screen& screen = engine().screen();
    const float left = viewport_.x * screen.width();
    const float top = viewport_.y * screen.height();
    const float w = viewport_.width * screen.width();
    const float h = viewport_.height * screen.height();
    const Vec3 centre = gameObject().transform().position();
    if (w <= 0 || h <= 0) return centre;
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * w / h;
    // Both run from -1 to 1, with y flipped because screen y grows downwards. On a full 1280 × 720
    // viewport, pixel (960, 180) gives 0.5 and 0.5.
    const float nx = (x - left) / w * 2 - 1;
    const float ny = 1 - (y - top) / h * 2;
    return {centre.x + nx * halfWidth, centre.y + ny * halfHeight, centre.z};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Screen& screen = engine().screen();
    const float left = viewport_.x * screen.width();
    const float top = viewport_.y * screen.height();
    const float w = viewport_.width * screen.width();
    const float h = viewport_.height * screen.height();
    const Vec3 centre = gameObject().transform().position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = h > 0 ? orthographicSize_ * w / h : 0;
    if (halfHeight <= 0 || halfWidth <= 0) return {left, top};
    const float nx = (world.x - centre.x) / halfWidth;
    const float ny = (world.y - centre.y) / halfHeight;
    return {left + (nx + 1) / 2 * w, top + (1 - ny) / 2 * h};
}

bool Camera::viewportContains(float x, float y) const {
    const Screen& screen = engine().screen();
    const float left = viewport_.x * screen.width();
    const float top = viewport_.y * screen.height();
    // Right and bottom edges are excluded, so viewports side by side don't both claim a shared
    // edge.
    return x >= left && y >= top && x < left + viewport_.width * screen.width() &&
           y < top + viewport_.height * screen.height();
}

}  // namespace engine

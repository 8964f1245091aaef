/*
 * Maps points between screen pixels, the camera's own upright view pixels and world units, and
 * asks the engine for a redraw when the size, depth, viewport, turn or enabled state changes. A
 * camera is registered with the engine from construction to destruction, whether enabled or not.
 * The conversions read the screen's size and the object's position at each call, so they hold no
 * cached state that a resize or a move could leave stale.
 */
#include "engine/core/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

Camera::Camera() { engine().addCamera(this); }

Camera::~Camera() { engine().removeCamera(this); }

void Camera::setOrthographicSize(float halfHeight) {
    // Zero, negative and NaN sizes all fail the test and become 0.001, which keeps the half
    // extents that worldToScreen divides by above zero.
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

void Camera::setQuarterTurned(bool turned) {
    if (turned == quarterTurned_) return;
    quarterTurned_ = turned;
    engine().requestRedraw();
}

float Camera::viewWidth() const {
    const Screen& screen = engine().screen();
    return static_cast<float>(quarterTurned_ ? screen.height() : screen.width());
}

float Camera::viewHeight() const {
    const Screen& screen = engine().screen();
    return static_cast<float>(quarterTurned_ ? screen.width() : screen.height());
}

// Turned a quarter clockwise, the view's top edge runs down the screen's right
// edge and its left edge along the screen's top.
Vec2 Camera::screenToView(Vec2 screen) const {
    if (!quarterTurned_) return screen;
    // On a screen 1080 wide and 1920 high, the top right corner (1080, 0) becomes the view's
    // origin (0, 0); viewToScreen is the exact inverse.
    return {screen.y, static_cast<float>(engine().screen().width()) - screen.x};
}

Vec2 Camera::viewToScreen(Vec2 view) const {
    if (!quarterTurned_) return view;
    return {static_cast<float>(engine().screen().width()) - view.y, view.x};
}

float Camera::worldUnitsPerPixel() const {
    const float pixels = viewport_.height * viewHeight();
    return pixels > 0 ? 2 * orthographicSize_ / pixels : 0;
}

Camera::ViewInPixels Camera::viewInPixels() const {
    // The screen's size read once: every widget's corners come through here each frame.
    const Screen& screen = engine().screen();
    ViewInPixels v;
    v.screenWidth = static_cast<float>(screen.width());
    v.screenHeight = static_cast<float>(screen.height());
    const float vw = quarterTurned_ ? v.screenHeight : v.screenWidth;
    const float vh = quarterTurned_ ? v.screenWidth : v.screenHeight;
    v.left = viewport_.x * vw;
    v.top = viewport_.y * vh;
    v.width = viewport_.width * vw;
    v.height = viewport_.height * vh;
    return v;
}

Vec3 Camera::screenToWorld(float screenX, float screenY) const {
    const ViewInPixels v = viewInPixels();
    const float x = quarterTurned_ ? screenY : screenX;
    const float y = quarterTurned_ ? v.screenWidth - screenX : screenY;
    const Vec3 centre = gameObject().transform().position();
    // An empty viewport has no scale to divide by, so every point maps to the camera's centre.
    if (v.width <= 0 || v.height <= 0) return centre;
    const float halfHeight = orthographicSize_;
    // The width follows the viewport's shape: size 5 over 1280x720 pixels gives a half width of
    // about 8.89 units.
    const float halfWidth = orthographicSize_ * v.width / v.height;
    // Runs from -1 at the left edge to 1 at the right and is not clamped, so points outside the
    // viewport map beyond the visible world.
    const float nx = (x - v.left) / v.width * 2 - 1;
    const float ny = 1 - (y - v.top) / v.height * 2;
    return {centre.x + nx * halfWidth, centre.y + ny * halfHeight, centre.z};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const ViewInPixels v = viewInPixels();
    const Vec3 centre = gameObject().transform().position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = v.height > 0 ? orthographicSize_ * v.width / v.height : 0;
    // The viewport's top left corner is the answer when its width or height leaves nothing to
    // scale by.
    Vec2 view{v.left, v.top};
    if (halfHeight > 0 && halfWidth > 0) {
        const float nx = (world.x - centre.x) / halfWidth;
        const float ny = (world.y - centre.y) / halfHeight;
        view = {v.left + (nx + 1) / 2 * v.width, v.top + (1 - ny) / 2 * v.height};
    }
    return quarterTurned_ ? Vec2{v.screenWidth - view.y, view.x} : view;
}

bool Camera::viewportContains(float screenX, float screenY) const {
    const Vec2 view = screenToView({screenX, screenY});
    const float left = viewport_.x * viewWidth();
    const float top = viewport_.y * viewHeight();
    // The right and bottom edges are excluded, so viewports that meet at an edge don't both claim
    // a point on it.
    return view.x >= left && view.y >= top && view.x < left + viewport_.width * viewWidth() &&
           view.y < top + viewport_.height * viewHeight();
}

}  // namespace engine

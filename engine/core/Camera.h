// An orthographic camera: it looks at the world from its object's position,
// showing `orthographicSize` world units above and below its centre over its
// viewport. Cameras draw in ascending depth; the renderer and the toolkit's
// hit testing go through Engine::cameras().
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

// A part of the screen in fractions of its size, origin top left.
struct ViewportRect {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);
    float depth() const { return depth_; }
    void setDepth(float depth);
    const ViewportRect& viewport() const { return viewport_; }
    void setViewport(const ViewportRect& viewport);
    // Layers drawn and hit, one bit per layer.
    unsigned cullingMask() const { return cullingMask_; }
    void setCullingMask(unsigned mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    // A turned camera draws its picture a quarter turn clockwise: it lays its
    // view out on the screen turned on its side (the screen's sides swapped),
    // so that on a screen held upright a landscape picture shows at full size
    // for the player to turn the device. Its viewport is in that turned
    // screen's fractions; hit tests go through the same turn.
    bool quarterTurned() const { return quarterTurned_; }
    void setQuarterTurned(bool turned);
    // The size of the screen as this camera lays its view out on it.
    float viewWidth() const;
    float viewHeight() const;
    bool clearsScreen() const { return clears_; }
    void setClearsScreen(bool clears) { clears_ = clears; }
    const Color& backgroundColor() const { return background_; }
    void setBackgroundColor(const Color& color) { background_ = color; }

    // Screen pixels (origin top left, y down) to world (y up), and back. The
    // world point lies in the camera's plane (z of the camera).
    Vec3 screenToWorld(float x, float y) const;
    Vec3 screenToWorld(Vec2 point) const { return screenToWorld(point.x, point.y); }
    Vec2 worldToScreen(Vec3 world) const;
    bool viewportContains(float x, float y) const;
    // World units per screen pixel.
    float worldUnitsPerPixel() const;
    // Screen pixels to the camera's own upright pixels (its turned screen), and back.
    Vec2 screenToView(Vec2 screen) const;
    Vec2 viewToScreen(Vec2 view) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // The screen's size, and the viewport's box in pixels of the view as drawn (the
    // screen on its side when the picture is turned a quarter).
    struct ViewInPixels {
        float screenWidth = 0, screenHeight = 0;
        float left = 0, top = 0, width = 0, height = 0;
    };
    ViewInPixels viewInPixels() const;

    float orthographicSize_ = 1;
    float depth_ = 0;
    ViewportRect viewport_;
    unsigned cullingMask_ = ~0u;
    bool clears_ = true;
    bool quarterTurned_ = false;
    Color background_ = Color::black();
};

}  // namespace engine

// A subtree's common look: an alpha every widget below is multiplied by, an
// optional clip rectangle outside which nothing below is drawn or hit, and a
// depth offset that lifts the whole subtree above others (popups, the store).
#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/core/Vec.h"
#include "engine/toolkit/Rect.h"

namespace engine::ui {

enum class Clipping { None = 0, Hard = 1, Soft = 2 };

class Panel : public Component, public Tintable {
public:
    static constexpr std::uint32_t COMPONENT_KIND = ComponentKind::PANEL;
    using ComponentKindOwner = Panel;
    Panel() { addKind(COMPONENT_KIND); }

    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override;
    // A panel tints nothing; as a Tintable it carries only its alpha.
    Color color() const override { return Color::white().withAlpha(alpha_); }
    void setColor(const Color& color) override { setAlpha(color.a); }

    // Own alpha times everything above (the alpha its widgets start from).
    float finalAlpha() const;

    int depthOffset() const { return depthOffset_; }
    void setDepthOffset(int offset);

    Clipping clipping() const { return clipping_; }
    void setClipping(Clipping clipping);
    // Centre and size of the clip area in the panel object's own space.
    Vec2 clipCentre() const { return clipCentre_; }
    Vec2 clipSize() const { return clipSize_; }
    void setClipRange(Vec2 centre, Vec2 size);
    // Width of the fading edge of a soft clip, in the panel's own units.
    Vec2 clipSoftness() const { return clipSoftness_; }
    void setClipSoftness(Vec2 softness);

    // This panel's own clip area in world space; none without clipping.
    std::optional<Rect> worldClipRect() const;

    // Asks for a redraw after changes the panel cannot see (children moved).
    void refresh() const;

private:
    float alpha_ = 1.0f;
    int depthOffset_ = 0;
    Clipping clipping_ = Clipping::None;
    Vec2 clipCentre_;
    Vec2 clipSize_;
    Vec2 clipSoftness_;
};

}  // namespace engine::ui

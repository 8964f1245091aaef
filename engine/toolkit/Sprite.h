// A picture from an atlas by sprite name: drawn whole (simple), with its borders
// kept while the middle stretches (sliced), repeated (tiled), or partly (filled,
// for bars that fill up: the experience bar, sliders, count-down rings).
#pragma once

#include <string>

#include "engine/toolkit/SpriteAtlas.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

enum class SpriteType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
// Radial fills sweep clockwise: Radial90 about the bottom-left corner from the left edge,
// Radial180 about the middle of the bottom edge from the left, Radial360 about the centre from
// twelve o'clock.
enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Sprite : public Widget {
public:
    static constexpr std::uint32_t COMPONENT_KIND = ComponentKind::SPRITE;
    using ComponentKindOwner = Sprite;
    Sprite() { addKind(COMPONENT_KIND); }

    const std::string& atlasName() const { return atlas_; }
    void setAtlasName(std::string atlas);
    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string name);
    // The atlas entry drawn; nullptr when the atlas or the sprite is unknown.
    const AtlasSprite* atlasSprite() const;

    SpriteType type() const { return type_; }
    void setType(SpriteType type);
    FillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(FillDirection direction);
    // Share of the picture shown when filled, 0 to 1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Fills from the other end (right to left, top to bottom, counter-clockwise).
    bool invertFill() const { return invertFill_; }
    void setInvertFill(bool invert);

    // Size from the atlas entry; unchanged when the sprite is unknown.
    void makePixelPerfect() override;

private:
    std::string atlas_;
    std::string spriteName_;
    SpriteType type_ = SpriteType::Simple;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    float fillAmount_ = 1.0f;
    bool invertFill_ = false;
};

}  // namespace engine::ui

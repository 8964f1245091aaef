/*
 * Stores which atlas picture a sprite shows and how it is filled, and marks the widget changed
 * only when a setter really alters something.
 */
#include "engine/toolkit/Sprite.h"

#include <algorithm>

namespace engine::ui {

void Sprite::setAtlasName(std::string atlas) {
    if (atlas == atlas_) return;
    atlas_ = std::move(atlas);
    markChanged();
}

void Sprite::setSpriteName(std::string name) {
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    markChanged();
}

// Both names are resolved on each call, so setting the atlas and the sprite name in either order
// works. The result is null when the atlas or the picture in it is not found.
const AtlasSprite* Sprite::atlasSprite() const {
    const SpriteAtlas* atlas = SpriteAtlas::find(atlas_);
    return atlas ? atlas->sprite(spriteName_) : nullptr;
}

void Sprite::setType(SpriteType type) {
    if (type == type_) return;
    type_ = type;
    markChanged();
}

void Sprite::setFillDirection(FillDirection direction) {
    if (direction == fillDirection_) return;
    fillDirection_ = direction;
    markChanged();
}

void Sprite::setFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    markChanged();
}

void Sprite::setInvertFill(bool invert) {
    if (invert == invertFill_) return;
    invertFill_ = invert;
    markChanged();
}

void Sprite::makePixelPerfect() {
    // An unresolved picture leaves the size as it was.
    if (const AtlasSprite* sprite = atlasSprite()) setSize(static_cast<float>(sprite->width), static_cast<float>(sprite->height));
}

}  // namespace engine::ui

/*
 * Picks and shows the picture for a kind of goods at a package size. ChangeSprite() stores the
 * kind and size, builds the sprite name and tries the icon's atlas first, then a texture loaded by
 * path. onEnable() repeats this with the stored values, so a choice made earlier is applied again.
 */
#include "ui/VariableGameBasedSprite.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "engine/toolkit/Texture.h"
#include "ui/GameColorTheme.h"

VariableSpriteType VariableGameBasedSprite::ConvertConsumableToSpriteType(Consumable consumable) {
    switch (consumable) {
        case Consumable::keys: return VariableSpriteType::keys;
        case Consumable::powerups: return VariableSpriteType::powerups;
        // Any other consumable is shown as credits.
        default: return VariableSpriteType::credits;
    }
}

std::string VariableGameBasedSprite::TypeName(VariableSpriteType type) {
    switch (type) {
        case VariableSpriteType::keys: return "keys";
        case VariableSpriteType::powerups: return "powerups";
        case VariableSpriteType::credits: break;
    }
    return "credits";
}

// Credits at size 9 give "sprite_store_credits_6" plus the currency suffix; keys at size 0 give
// just "keys".
std::string VariableGameBasedSprite::SpriteName(VariableSpriteType type, int suffixNumber) {
    suffixNumber = std::min(suffixNumber, MAX_SUFFIX);
    if (suffixNumber == 0) return TypeName(type);
    const std::string size = std::to_string(suffixNumber);
    switch (type) {
        case VariableSpriteType::keys: return "sprite_store_keys_" + size;
        case VariableSpriteType::powerups: return "sprite_store_powerups_" + size;
        case VariableSpriteType::credits: break;
    }
    return "sprite_store_credits_" + size + GameColorTheme::GetCurrencySpriteSuffix();
}

std::string VariableGameBasedSprite::TexturePath(VariableSpriteType type, int suffixNumber) {
    std::string path = "UIImages/currencies/" + TypeName(type);
    // Only credits have a texture per size and currency, with the suffix before the number, the
    // reverse of the sprite name. Keys use "UIImages/currencies/keys" at every size.
    if (type == VariableSpriteType::credits)
        path += GameColorTheme::GetCurrencySpriteSuffix() + "_" + std::to_string(std::min(suffixNumber, MAX_SUFFIX));
    return path;
}

void VariableGameBasedSprite::onEnable() {
    if (setSpriteOnEnable) ChangeSprite(iconType, spriteSuffixNumber);
}

void VariableGameBasedSprite::ChangeSprite(Consumable consumable, int suffixNumber) {
    ChangeSprite(ConvertConsumableToSpriteType(consumable), suffixNumber);
}

void VariableGameBasedSprite::ChangeSprite(VariableSpriteType type, int suffixNumber) {
    iconType = type;
    spriteSuffixNumber = std::min(suffixNumber, MAX_SUFFIX);
    // Components are looked up only when both references are unset, so one set by hand is not
    // joined by the other.
    if (!icon && !texture) {
        icon = gameObject().getComponent<engine::ui::Sprite>();
        texture = gameObject().getComponent<engine::ui::Texture>();
    }
    const std::string name = SpriteName(iconType, spriteSuffixNumber);
    engine::ui::Sprite* sprite = icon.get();
    const engine::ui::SpriteAtlas* atlas = sprite ? engine::ui::SpriteAtlas::find(sprite->atlasName()) : nullptr;
    if (sprite && atlas && atlas->has(name)) {
        sprite->setSpriteName(name);
    } else if (engine::ui::Texture* picture = texture.get(); picture && !name.empty()) {
        const std::string path = TexturePath(iconType, spriteSuffixNumber);
        // The size lookup serves as the test that the texture exists. When it fails, the old
        // picture stays and a warning is logged.
        if (engine::ui::Texture::textureSize(path)) {
            picture->setTexturePath(path);
            picture->makePixelPerfect();
        } else {
            base::Log::warning("could not find: " + path);
        }
    }
    // This flag concerns the icon alone; a texture was already fitted when its path was set.
    if (makePixelPerfect)
        if (engine::ui::Sprite* shown = icon.get()) shown->makePixelPerfect();
}

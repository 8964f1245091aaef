// A picture of goods (credits, keys or powerups) at a package size 1 to 6, in
// the look of the store's main currency: an atlas sprite when its atlas has
// the picture, else a texture from the game's resources.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "rules/StoreKinds.h"
#include "ui/VariableSpriteType.h"

namespace engine::ui {
class Sprite;
class Texture;
}  // namespace engine::ui

class VariableGameBasedSprite : public engine::Component {
public:
    static constexpr int MAX_SUFFIX = 6;

    engine::WeakRef<engine::ui::Sprite> icon;
    engine::WeakRef<engine::ui::Texture> texture;
    VariableSpriteType iconType = VariableSpriteType::credits;
    int spriteSuffixNumber = 1;
    bool setSpriteOnEnable = true;
    bool makePixelPerfect = false;

    void ChangeSprite(VariableSpriteType type, int suffixNumber);
    void ChangeSprite(Consumable consumable, int suffixNumber);
    static VariableSpriteType ConvertConsumableToSpriteType(Consumable consumable);

    // "credits", "keys" or "powerups".
    static std::string TypeName(VariableSpriteType type);
    // The picture's name at a size: the type's name at 0, else "sprite_store_credits_3_gold" and
    // the like (the currency suffix for credits only). Sizes above 6 show 6.
    static std::string SpriteName(VariableSpriteType type, int suffixNumber);
    // The resource path of the texture shown when the icon's atlas lacks the picture.
    static std::string TexturePath(VariableSpriteType type, int suffixNumber);

protected:
    void onEnable() override;
};

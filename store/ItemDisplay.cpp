/*
 * Shows goods as a picture with an amount: TexturePath builds the resource path, SetSprite puts it
 * on the textures and SetValue writes the label. Widgets are held weakly, so one that is gone is
 * skipped.
 */
#include "store/ItemDisplay.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Texture.h"
#include "app/StoreConfig.h"

std::string ItemDisplay::TexturePath(Consumable kind, int packageScale) {
    std::string path = "UIImages/currencies/" + std::string(consumableName(kind));
    if (kind == Consumable::credits) {
        path += StoreConfig::currencySuffix(StoreConfig::current().mainCurrencyType);
        // A scale of 9 gives the suffix _6 and a scale of 0 gives _1.
        path += "_" + std::to_string(std::clamp(packageScale, 1, MAX_SCALE));
    }
    return path;
}

void ItemDisplay::SetValue(const std::string& text) {
    if (engine::ui::Label* label = itemValue.get()) label->setText(text);
}

void ItemDisplay::SetSprite(Consumable kind, int packageScale) {
    const std::string path = TexturePath(kind, packageScale);
    bool loaded = false;
    for (auto& ref : textures) {
        engine::ui::Texture* texture = ref.get();
        if (!texture) continue;
        if (!loaded) {
            // Looked up until it succeeds once; while it fails, the texture keeps its old picture.
            loaded = engine::ui::Texture::textureSize(path).has_value();
            if (!loaded) {
                base::Log::warning("could not find: " + path);
                continue;
            }
        }
        texture->setTexturePath(path);
        texture->makePixelPerfect();
        // Set on every call, so a display reused after a small credits package returns to full
        // size.
        const float shrink = kind == Consumable::credits && packageScale <= 1 ? 0.7f : 1.0f;
        texture->transform().setLocalScale({shrink, shrink, shrink});
    }
}

void ItemDisplay::Show() { gameObject().setActive(true); }
void ItemDisplay::Hide() { gameObject().setActive(false); }

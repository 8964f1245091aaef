/*
 * Derives a sprite name from a base name and the current language, then sets it on the sprite of
 * the same object.
 */
#include "engine/toolkit/LocalizedSprite.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"

namespace engine::ui {

std::string LocalizedSprite::nameFor(const std::string& baseName, const std::string& language) {
    // Every language of the tables but English has its own picture (the art paints one each).
    if (language.empty() || language == Localization::FALLBACK_LANGUAGE) return baseName;
    return baseName + "_" + language;
}

void LocalizedSprite::localize() {
    Sprite* sprite = gameObject().getComponent<Sprite>();
    if (!sprite) return;
    // The base name must be captured before the first rename and is then kept, so a change from
    // "pt" to "de" turns "felt_pt" into "felt_de" and not "felt_pt_de".
    if (baseName.empty()) baseName = sprite->spriteName();
    const Localization* tables = Localization::instance();
    const std::string language =
        tables && tables->hasLanguage(tables->currentLanguage()) ? tables->currentLanguage() : "";
    sprite->setSpriteName(nameFor(baseName, language));
}

const MessageTable& LocalizedSprite::messages() const {
    return MessageTable::of<LocalizedSprite>(
        Component::messages(), [](auto& t) { t.handle("OnLocalize", &LocalizedSprite::OnLocalize); });
}

}  // namespace engine::ui

// Keeps the sprite on its object showing the picture of the current language:
// the base name for English (or a language without a picture of its own),
// the base name, "_" and the language otherwise ("felt_pt"). For pictures
// with words painted in them.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {

class LocalizedSprite : public Component {
public:
    // The English picture; taken from the sprite when first localised.
    std::string baseName;

    // The sprite name for a language, given the languages painted for.
    static std::string nameFor(const std::string& baseName, const std::string& language);
    void localize();

    const MessageTable& messages() const override;
    void OnLocalize() {
        if (isActiveAndEnabled()) localize();
    }

protected:
    void onEnable() override { localize(); }
};

}  // namespace engine::ui

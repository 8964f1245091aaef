// Keeps the label on its object showing the text of a localisation key in the
// current language: when enabled, when the key changes and on "OnLocalize".
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {

class LocalizedLabel : public Component {
public:
    const std::string& key() const { return key_; }
    // Sets the key and shows its text at once.
    void setKey(std::string key);
    // Writes the key's text into the label (no label: nothing). An empty key
    // takes the label's current text as the key, the way labels are authored.
    void localize();

    const MessageTable& messages() const override;
    void OnLocalize() {
        if (isActiveAndEnabled()) localize();
    }

protected:
    void onEnable() override { localize(); }

private:
    std::string key_;
};

}  // namespace engine::ui

// Keeps the label on its object showing the text of a localisation key in the
// current language: when enabled, when the key changes and on "OnLocalize".
// Once other code has written the label (an amount, a state), the label is
// that code's until the key is set again: a language change must not put the
// authored caption back over a value.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {

class LocalizedLabel : public Component {
public:
    const std::string& key() const { return key_; }
    // Adds one to the object, or hands back the one it has.
    static LocalizedLabel& on(GameObject& object);
    // Sets the key and shows its text at once.
    void setKey(std::string key);
    // Writes the key's text into the label (no label: nothing). An empty key
    // takes the label's current text as the key, the way labels are authored.
    void localize();
    // Takes the label's text as still the localised one: for helpers that fill
    // placeholders or replace words in it, so that the next language change
    // still writes the new language's text for them to work on.
    void adoptCurrentText();

    const MessageTable& messages() const override;
    void OnLocalize() {
        if (isActiveAndEnabled()) localize();
    }

protected:
    void onEnable() override { localize(); }

private:
    std::string key_;
    std::optional<std::string> written_;  // the text this component last put in the label
};

}  // namespace engine::ui

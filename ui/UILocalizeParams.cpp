/*
 * Looks up the key's text, fills in the parameters and writes it to the label, on enabling and on
 * an "OnLocalize" message.
 */
#include "ui/UILocalizeParams.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

const engine::MessageTable& UILocalizeParams::messages() const {
    return engine::MessageTable::of<UILocalizeParams>(
        Component::messages(), [](auto& t) { t.handle("OnLocalize", &UILocalizeParams::OnLocalize); });
}

void UILocalizeParams::OnLocalize() {
    // A disabled component can skip the message, because onEnable refreshes the label with the
    // language then in force.
    if (isActiveAndEnabled()) refreshLabel();
}

void UILocalizeParams::refreshLabel() {
    auto* label = gameObject().getComponent<engine::ui::Label>();
    if (!label) {
        base::Log::error("UILABEL IS NEEDED (" + gameObject().path() + ")");
        return;
    }
    // Added to an active label before its key is set: nothing to show yet.
    if (Key.empty()) return;
    label->setText(engine::ui::Localization::format(Key, Params));
}

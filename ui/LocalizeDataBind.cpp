/*
 * Writes game values into the placeholders of a label's text, from a routine that both enabling
 * and a language change start.
 */
#include "ui/LocalizeDataBind.h"

#include "base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"

const engine::MessageTable& LocalizeDataBind::messages() const {
    return engine::MessageTable::of<LocalizeDataBind>(
        Component::messages(), [](auto& t) { t.handle("OnLocalize", &LocalizeDataBind::OnLocalize); });
}

void LocalizeDataBind::onEnable() {
    startCoroutine(fillAtEndOfFrame());
}

void LocalizeDataBind::OnLocalize() {
    // A disabled component skips the fill, because onEnable starts one when it comes back.
    if (isActiveAndEnabled()) startCoroutine(fillAtEndOfFrame());
}

engine::Routine LocalizeDataBind::fillAtEndOfFrame() {
    co_await engine::endOfFrame();
    fill();
}

void LocalizeDataBind::fill() {
    auto* label = gameObject().getComponent<engine::ui::Label>();
    if (!label) return;
    ParamResults.clear();
    // Results follow the order of keys, so the first key fills {0}.
    for (DefaultDataType key : keys) ParamResults.push_back(UIDataBinding::BindData(key));
    // The filled text replaces the placeholders: after "Version {0}" has become "Version 0.0",
    // another fill changes nothing until the localised text is written again.
    label->setText(base::formatPlaceholders(label->text(), ParamResults));
    // Still the localised text: the next language change writes the new one to fill.
    if (auto* localized = gameObject().getComponent<engine::ui::LocalizedLabel>())
        localized->adoptCurrentText();
}

#include "ui/StringFormatLocalise.h"

#include "base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"

void StringFormatLocalise::update() {
    auto* label = gameObject().getComponent<engine::ui::Label>();
    if (!label) return;
    const std::string& text = label->text();
    // A filled text has nothing left to fill: leave it (and its redraw) alone.
    if (text.find('{') == std::string::npos) return;
    label->setText(base::formatPlaceholders(text, {UIDataBinding::BindData(Type)}));
    if (auto* localized = gameObject().getComponent<engine::ui::LocalizedLabel>())
        localized->adoptCurrentText();
}

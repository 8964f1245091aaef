#include "ui/LocalizedFill.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"

LocalizedFill& LocalizedFill::on(engine::GameObject& object, std::function<std::string()> source) {
    LocalizedFill* fill = object.getComponent<LocalizedFill>();
    if (!fill) fill = &object.addComponent<LocalizedFill>();
    fill->source_ = std::move(source);
    fill->refresh();
    return *fill;
}

void LocalizedFill::refresh() {
    if (!source_) return;
    if (auto* label = gameObject().getComponent<engine::ui::Label>()) label->setText(source_());
}

const engine::MessageTable& LocalizedFill::messages() const {
    return engine::MessageTable::of<LocalizedFill>(Component::messages(),
                                                   [](auto& t) { t.handle("OnLocalize", &LocalizedFill::OnLocalize); });
}

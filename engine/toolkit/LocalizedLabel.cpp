#include "engine/toolkit/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

namespace engine::ui {

void LocalizedLabel::setKey(std::string key) {
    key_ = std::move(key);
    localize();
}

void LocalizedLabel::localize() {
    Label* label = gameObject().getComponent<Label>();
    if (!label) return;
    if (key_.empty()) key_ = label->text();
    if (key_.empty()) return;
    label->setText(Localization::text(key_));
}

const MessageTable& LocalizedLabel::messages() const {
    return MessageTable::of<LocalizedLabel>(Component::messages(),
                                            [](auto& t) { t.handle("OnLocalize", &LocalizedLabel::OnLocalize); });
}

}  // namespace engine::ui

/*
 * Looks up a key's text, writes it into the label on the same object and remembers what was
 * written. Each later run compares the label with that memory to tell whether other code has
 * changed it since.
 */
#include "engine/toolkit/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

namespace engine::ui {

LocalizedLabel& LocalizedLabel::on(GameObject& object) {
    if (LocalizedLabel* existing = object.getComponent<LocalizedLabel>()) return *existing;
    return object.addComponent<LocalizedLabel>();
}

void LocalizedLabel::setKey(std::string key) {
    key_ = std::move(key);
    // Forgetting the last written text lets localize overwrite whatever the label shows now,
    // including a value from other code.
    written_.reset();
    localize();
}

void LocalizedLabel::localize() {
    Label* label = gameObject().getComponent<Label>();
    if (!label) return;
    if (key_.empty()) key_ = label->text();
    if (key_.empty()) return;
    if (written_ && label->text() != *written_) return;
    written_ = Localization::text(key_);
    label->setText(*written_);
}

void LocalizedLabel::adoptCurrentText() {
    if (Label* label = gameObject().getComponent<Label>()) written_ = label->text();
}

const MessageTable& LocalizedLabel::messages() const {
    return MessageTable::of<LocalizedLabel>(Component::messages(),
                                            [](auto& t) { t.handle("OnLocalize", &LocalizedLabel::OnLocalize); });
}

}  // namespace engine::ui

/*
 * Enabling and the OnLocalize message start the same coroutine, which waits for the frame to end
 * and then rewrites the label's text in place. Both values pass through the code-word map before
 * the search, so either may be a code word or plain text.
 */
#include "ui/OnLocalizeReplaceStringAll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"

const engine::MessageTable& OnLocalizeReplaceStringAll::messages() const {
    return engine::MessageTable::of<OnLocalizeReplaceStringAll>(Component::messages(), [](auto& t) {
        t.handle("OnLocalize", &OnLocalizeReplaceStringAll::OnLocalize);
    });
}

void OnLocalizeReplaceStringAll::onEnable() {
    startCoroutine(replaceAtEndOfFrame());
}

void OnLocalizeReplaceStringAll::OnLocalize() {
    // A message that arrives while disabled is dropped; onEnable starts its own pass later.
    if (isActiveAndEnabled()) startCoroutine(replaceAtEndOfFrame());
}

engine::Routine OnLocalizeReplaceStringAll::replaceAtEndOfFrame() {
    co_await engine::endOfFrame();
    DoReplace();
}

std::string OnLocalizeReplaceStringAll::TryCheckSpecial(const std::string& text) const {
    const auto found = SpecialCharacterCodes.find(text);
    return found == SpecialCharacterCodes.end() ? text : found->second;
}

void OnLocalizeReplaceStringAll::DoReplace() {
    auto* label = gameObject().getComponent<engine::ui::Label>();
    if (!label) return;
    const std::string from = TryCheckSpecial(oldValue);
    const std::string to = TryCheckSpecial(newValue);
    // find matches an empty text at every position, so the loop below would not end.
    if (from.empty()) return;
    std::string text = label->text();
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    label->setText(std::move(text));
    if (auto* localized = gameObject().getComponent<engine::ui::LocalizedLabel>())
        localized->adoptCurrentText();
}

/*
 * Builds a radio button for each named language in the localization tables and turns a tap into a
 * language choice followed by a delayed close. start() makes the buttons, and checkCurrent()
 * brings the checked one back in line each time the picker is enabled. Select() and
 * TweenAndClose() share one timer, closeCall_, so at most one close is pending from them.
 */
#include "app/LanguageRadioButtons.h"

#include "app/SetLanguageFromOS.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/toolkit/Checkbox.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/tween/Tween.h"

std::string LanguageRadioButtons::DisplayName(const std::string& language) {
    const engine::ui::Localization* tables = engine::ui::Localization::instance();
    const std::string* name = tables ? tables->table().find(language, NAME_KEY) : nullptr;
    // A table without its own name falls back to the code, so "pt" would be shown as "pt".
    return name ? *name : language;
}

void LanguageRadioButtons::start() {
    const engine::ui::Localization* tables = engine::ui::Localization::instance();
    if (!tables) return;
    engine::ui::Grid* g = grid.get();
    engine::GameObject* parent = g ? &g->gameObject() : &gameObject();
    for (const std::string& language : tables->languages()) {
        if (language.empty()) continue;
        engine::GameObject* button = engine().templates().has(buttonTemplate)
                                         ? engine().templates().instantiate(buttonTemplate, parent)
                                         : nullptr;
        if (!button) {
            base::Log::error("LanguageRadioButtons :: no button template " + buttonTemplate);
            return;
        }
        button->setName(BUTTON_PREFIX + language);
        auto* checkbox = button->getComponent<engine::ui::Checkbox>();
        if (!checkbox) {
            base::Log::error("LanguageRadioButtons :: no checkbox on " + button->path());
        } else {
            checkbox->setGroup(RADIO_GROUP);
            // Set before the handler is added below, so checking the current language here cannot
            // count as a tap.
            checkbox->setValue(language == tables->currentLanguage());
            // The handler is held by the checkbox, which may outlive this picker; the weak
            // reference turns a late change into nothing.
            engine::WeakRef<LanguageRadioButtons> self = this;
            checkbox->onChange.push_back([self, language](bool on) {
                // Only the button being switched on chooses a language; one being switched off is
                // ignored.
                if (LanguageRadioButtons* picker = self.get(); picker && on) picker->Select(language);
            });
        }
        engine::GameObject* labelObject = button->findChild("Label");
        auto* label = labelObject ? labelObject->getComponent<engine::ui::Label>() : nullptr;
        if (!label)
            base::Log::error("Could not find label on " + button->path());
        else
            label->setText(DisplayName(language));
    }
    if (g) g->reposition();
}

void LanguageRadioButtons::onEnable() {
    checkCurrent();
}

void LanguageRadioButtons::checkCurrent() {
    // The language may have changed while the window was closed (on resume).
    const engine::ui::Localization* tables = engine::ui::Localization::instance();
    if (!tables) return;
    engine::ui::Grid* g = grid.get();
    engine::GameObject* parent = g ? &g->gameObject() : &gameObject();
    // The name prefix set in start() is what finds the button; when the buttons have not been made
    // yet, nothing is found and nothing happens.
    if (engine::GameObject* current = parent->findChild(BUTTON_PREFIX + tables->currentLanguage()))
        if (auto* checkbox = current->getComponent<engine::ui::Checkbox>(); checkbox && !checkbox->value())
            checkbox->setValue(true);
}

void LanguageRadioButtons::Select(const std::string& language) {
    const engine::ui::Localization* tables = engine::ui::Localization::instance();
    // Choosing the language already in use neither saves nor closes. This also stops
    // checkCurrent() from closing the window if checking a box there calls the handler.
    if (tables && tables->currentLanguage() == language) return;
    if (SetLanguageFromOS* setup = SetLanguageFromOS::Instance())
        setup->ChooseLanguage(language);
    else
        base::Log::warning("LanguageRadioButtons :: no language set-up in the scene; " + language +
                           " not chosen");
    // A second choice within the delay restarts it, so the window closes a quarter of a second
    // after the last one.
    cancelCall(closeCall_);
    closeCall_ = callLater(CLOSE_DELAY_SECONDS, [this] { Close(); });
}

void LanguageRadioButtons::TweenAndClose() {
    engine::Tween* tween = closeTween.get();
    if (!tween) {
        Close();
        return;
    }
    tween->playBackward();
    cancelCall(closeCall_);
    // The extra 0.1 seconds lets the tween finish first: one lasting 0.3 seconds closes the window
    // after 0.4.
    closeCall_ = callLater(tween->duration + 0.1, [this] { Close(); });
}

void LanguageRadioButtons::Close() {
    if (engine::GameObject* window = windowRoot.get()) window->setActive(false);
}

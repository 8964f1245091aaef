/*
 * Builds one switch row per entry of pushList at start and ties each to a stored preference. The
 * text from GetNameFromType serves both as the row's localization key and as the end of its
 * preference key, so IsOn and the switch's callback meet at the same entry through PrefKey.
 */
#include "progression/PushNotificationSliders.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Checkbox.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"

// Changing a text here also changes its preference key: a choice kept under "push_Eggs" would no
// longer be found, and IsOn would answer on.
std::string PushNotificationSliders::GetNameFromType(UI_PUSH_TYPE type) {
    switch (type) {
        case UI_PUSH_TYPE::ALL: return "All";
        case UI_PUSH_TYPE::BONUS_CREDITS: return "Bonus Chips";
        case UI_PUSH_TYPE::BRIBE_CYCLE: return "Bribe Cycle";
        case UI_PUSH_TYPE::COUPON_EXPIRATION: return "Coupon Expiration";
        case UI_PUSH_TYPE::EGG_HATCH: return "Eggs";
        case UI_PUSH_TYPE::NEW_SCRAPBOOK: return "Scrapbook";
        case UI_PUSH_TYPE::HAPPY_HOUR: return "Happy Hour";
    }
    return "";
}

std::string PushNotificationSliders::PrefKey(UI_PUSH_TYPE type) { return "push_" + GetNameFromType(type); }

// A stored value other than 1 counts as off.
bool PushNotificationSliders::IsOn(UI_PUSH_TYPE type) { return engine::Prefs::getInt(PrefKey(type), 1) == 1; }

void PushNotificationSliders::start() {
    engine::ui::Grid* g = grid.get();
    engine::GameObject* parent = g ? &g->gameObject() : &gameObject();
    for (UI_PUSH_TYPE type : pushList) {
        engine::GameObject* row =
            engine().templates().has(sliderTemplate) ? engine().templates().instantiate(sliderTemplate, parent) : nullptr;
        if (!row) {
            base::Log::error("PushNotificationSliders :: no row template " + sliderTemplate);
            // All rows share one template, so the first failure ends the list.
            return;
        }
        const std::string name = GetNameFromType(type);
        // Names use the enum's number: COUPON_EXPIRATION gives "Push3" and "Push3Switch", so
        // renumbering the enum renames the rows.
        const std::string rowName = "Push" + std::to_string(static_cast<int>(type));
        row->setName(rowName);
        // The kind's name is the key of its text: the row follows the language.
        if (engine::GameObject* label = row->findChild("Name"))
            engine::ui::LocalizedLabel::on(*label).setKey(name);
        engine::ui::Checkbox* toggle = nullptr;
        if (engine::GameObject* box = row->findChild("Switch")) {
            box->setName(rowName + "Switch");
            toggle = box->getComponent<engine::ui::Checkbox>();
        }
        if (toggle) {
            // Set before the callback is added, so showing the stored value does not write it
            // back.
            toggle->setValue(IsOn(type));
            toggle->onChange.push_back([type](bool on) {
                engine::Prefs::setInt(PrefKey(type), on ? 1 : 0);
                engine::Prefs::save();
            });
        }
        // A row without a checkbox is listed too, with an empty toggle.
        sliderList.push_back({type, toggle});
    }
    if (g) g->reposition();
}

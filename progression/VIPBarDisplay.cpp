#include "progression/VIPBarDisplay.h"

#include <string>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "progression/VipHandler.h"
#include "storage/Player.h"
#include "store/StoreController.h"
#include "ui/SmoothUISlider.h"

namespace {

const halvorn::storage::Player* player() { return App::created() ? App::Player() : nullptr; }

}  // namespace

const engine::MessageTable& VIPBarDisplay::messages() const {
    return engine::MessageTable::of<VIPBarDisplay>(Component::messages(), [](auto& t) {
        t.handle("UpdatePlayerVIPBar", &VIPBarDisplay::UpdatePlayerVIPBar);
        t.handle("OnMaxUpReached", &VIPBarDisplay::OnMaxUpReached);
        t.handle("OnProgressTweenComplete", &VIPBarDisplay::OnProgressTweenComplete);
    });
}

void VIPBarDisplay::awake() { NotificationCenter::DefaultCenter().AddObserver(this, "UpdatePlayerVIPBar"); }

// The scene sets the links after the component is added, so they are bound here.
void VIPBarDisplay::start() {
    if (engine::ui::Button* help = helpButton.get())
        help->onClick.push_back([] {
            if (StoreController* store = StoreController::Instance()) store->ShowVipWindow();
        });
    initializeOnce();
}

void VIPBarDisplay::onDestroy() { NotificationCenter::DefaultCenter().RemoveObserver(this, "UpdatePlayerVIPBar"); }

void VIPBarDisplay::initializeOnce() {
    const halvorn::storage::Player* p = player();
    if (initialized || !p) return;
    vipLevelPrevious = vipLevelValue = VipHandler::GetVIPLevel(*p);
    if (SmoothUISlider* slider = progressSlider.get()) slider->SetSliderValue(VipHandler::GetLevelProgressPercent(*p), 0);
    if (engine::ui::Label* label = vipLevel.get()) label->setText(std::to_string(vipLevelValue));
    if (engine::ui::Label* label = vipProgressLabel.get())
        label->setText(VipHandler::IsMaxLevel(*p) ? MAXIMUM_TEXT : VipHandler::GetVIPProgressInfo(*p));
    initialized = true;
}

void VIPBarDisplay::onEnable() {
    if (initialized) refresh();
}

void VIPBarDisplay::UpdatePlayerVIPBar() { refresh(); }

void VIPBarDisplay::refresh() {
    const halvorn::storage::Player* p = player();
    if (!p) return;
    if (!initialized) {
        initializeOnce();
        return;
    }
    const int level = VipHandler::GetVIPLevel(*p);
    const int gained = std::max(level - vipLevelPrevious, 0);
    SmoothUISlider* slider = progressSlider.get();
    engine::ui::Label* levelLabel = vipLevel.get();
    if (VipHandler::IsMaxLevel(*p)) {
        if (levelLabel) levelLabel->setText(std::to_string(level));
        if (engine::ui::Label* label = vipProgressLabel.get()) label->setText(MAXIMUM_TEXT);
    } else {
        vipLevelValue = vipLevelPrevious;
        if (levelLabel) levelLabel->setText(std::to_string(vipLevelValue));
        if (engine::ui::Label* label = vipProgressLabel.get()) label->setText(VipHandler::GetVIPProgressInfo(*p));
    }
    vipLevelValue = vipLevelPrevious;
    if (slider) slider->SetSliderValue(VipHandler::GetLevelProgressPercent(*p), gained, &gameObject());
    vipLevelPrevious = level;
}

void VIPBarDisplay::OnMaxUpReached() {
    ++sweeps_;
    if (engine::GameObject* glow = levelUpGlow.get()) {
        glow->setActive(false);
        glow->setActive(true);
    }
    vipLevelValue += 1;
    if (engine::ui::Label* label = vipLevel.get()) label->setText(std::to_string(vipLevelValue));
}

void VIPBarDisplay::OnProgressTweenComplete() {
    const halvorn::storage::Player* p = player();
    if (!p) return;
    vipLevelValue = VipHandler::GetVIPLevel(*p);
    if (engine::ui::Label* label = vipLevel.get()) label->setText(std::to_string(vipLevelValue));
}

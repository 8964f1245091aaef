#include "progression/VIPBarDisplay.h"

#include <string>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "store/VipHandler.h"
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

void VIPBarDisplay::awake() {
    NotificationCenter::DefaultCenter().AddObserver(this, "UpdatePlayerVIPBar");
    // The level it starts from is the one of its creation, so levels gained
    // before it is first shown still sweep.
    if (const halvorn::storage::Player* p = player()) vipLevelPrevious = vipLevelValue = VipHandler::GetVIPLevel(*p);
}

void VIPBarDisplay::onDestroy() { NotificationCenter::DefaultCenter().RemoveObserver(this, "UpdatePlayerVIPBar"); }

// The scene sets the links after the component is added, so the first showing
// binds and paints them.
void VIPBarDisplay::initializeOnce() {
    const halvorn::storage::Player* p = player();
    // Until the scene has set the links there is nothing to paint.
    if (initialized || !p || !progressSlider) return;
    if (engine::ui::Button* help = helpButton.get())
        help->onClick.push_back([] {
            if (StoreController* store = StoreController::Instance()) store->ShowVipWindow();
        });
    if (SmoothUISlider* slider = progressSlider.get()) {
        // The bar rests where the level it starts from leaves it.
        const int level = VipHandler::GetVIPLevel(*p);
        slider->SetSliderValue(level == vipLevelPrevious ? VipHandler::GetLevelProgressPercent(*p) : 0.f, 0);
    }
    if (engine::ui::Label* label = vipLevel.get()) label->setText(std::to_string(vipLevelValue));
    if (engine::ui::Label* label = vipProgressLabel.get())
        label->setText(VipHandler::IsMaxLevel(*p) ? engine::ui::Localization::text(MAXIMUM_TEXT)
                                                  : VipHandler::GetVIPProgressInfo(*p));
    initialized = true;
}

void VIPBarDisplay::onEnable() {
    initializeOnce();
    // The bar's children are switched on after this call: the sweep starts on
    // the next frame, once they can move.
    refreshCall_ = callLater(0.0, [this] { refresh(); });
}

void VIPBarDisplay::UpdatePlayerVIPBar() { refresh(); }

void VIPBarDisplay::refresh() {
    const halvorn::storage::Player* p = player();
    if (!p) return;
    // A hidden bar (the store shows a receipt over it) sweeps when it shows again.
    if (!gameObject().activeInHierarchy()) return;
    if (!initialized) return;
    const int level = VipHandler::GetVIPLevel(*p);
    const int gained = std::max(level - vipLevelPrevious, 0);
    SmoothUISlider* slider = progressSlider.get();
    engine::ui::Label* levelLabel = vipLevel.get();
    if (VipHandler::IsMaxLevel(*p)) {
        if (levelLabel) levelLabel->setText(std::to_string(level));
        if (engine::ui::Label* label = vipProgressLabel.get())
            label->setText(engine::ui::Localization::text(MAXIMUM_TEXT));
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

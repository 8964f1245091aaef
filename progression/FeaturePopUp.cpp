/*
 * Fills in one announcement and runs its buttons. Setup must come before the popup is shown,
 * because onEnable reads launchOptions_ to decide whether to start the delayed reveal of the
 * option group. Both LaunchFeature and Close end by destroying the object, so a popup serves for
 * one announcement.
 */
#include "progression/FeaturePopUp.h"

#include "base/Log.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"
#include "engine/tween/TweenAlpha.h"
#include "progression/FeatureLocker.h"

void FeaturePopUp::Setup(const std::string& name, const std::string& spriteName, const std::string& atlas,
                         bool launchOptions, const std::string& description) {
    if (engine::GameObject* group = optionGroup.get()) group->setActive(false);
    if (engine::GameObject* warning = warningMessage.get()) warning->setActive(false);
    if (engine::GameObject* main = mainMessage.get()) main->setActive(true);
    name_ = name;
    launchOptions_ = launchOptions;
    if (engine::ui::Label* title = titleLabel.get()) title->setText(engine::ui::Localization::text(name));
    if (engine::ui::Sprite* icon = featureIcon.get()) {
        // The atlas is set before the sprite name so that the name refers to the new atlas; an
        // empty atlas keeps the icon's present one.
        if (!atlas.empty()) icon->setAtlasName(atlas);
        icon->setSpriteName(spriteName);
        icon->makePixelPerfect();
    }
    if (engine::TweenAlpha* fade = alphaTween.get()) fade->setEnabled(!launchOptions);
    if (engine::ui::Label* button = buttonLabel.get())
        button->setText(
            engine::ui::Localization::format("Go to {0}", {engine::ui::Localization::text(name)}));
    // With a way to the feature the close steps aside for its button.
    if (engine::GameObject* close = closeButton.get()) {
        // Only x changes: -160 beside the go button, 0 when close stands alone. The scene's y and
        // z are kept.
        const engine::Vec3 at = close->transform().localPosition();
        close->transform().setLocalPosition({launchOptions ? CLOSE_BESIDE_GO_X : 0.0f, at.y, at.z});
    }
    // An empty description clears the label without a localization lookup.
    if (engine::ui::Label* info = infoLabel.get())
        info->setText(description.empty() ? description : engine::ui::Localization::text(description));
}

void FeaturePopUp::onEnable() {
    // Several announcements can wait in the queue at once: the one on screen
    // is the one whose buttons answer to the names a player's taps use.
    if (engine::GameObject* close = closeButton.get()) close->setName(CLOSE_NAME);
    if (engine::GameObject* go = goButton.get()) go->setName(GO_NAME);
    if (launchOptions_) startCoroutine(yieldShowOptions());
}

void FeaturePopUp::onDisable() {
    if (engine::GameObject* close = closeButton.get()) close->setName(std::string(CLOSE_NAME) + "Waiting");
    if (engine::GameObject* go = goButton.get()) go->setName(std::string(GO_NAME) + "Waiting");
}

engine::Routine FeaturePopUp::yieldShowOptions() {
    co_await engine::waitSeconds(OPTIONS_DELAY_SECONDS);
    // Tested again after the wait, since Setup may have run in the meantime.
    if (launchOptions_)
        if (engine::GameObject* group = optionGroup.get()) group->setActive(true);
}

void FeaturePopUp::LaunchFeature() {
    base::Log::info("[LAUNCHING FEATURE, " + name_ + "]");
    // Hidden first, so the popup is out of the way when the creeper presses the feature's button.
    // Destruction comes last because name_ is still needed for the launch.
    gameObject().setActive(false);
    if (FeatureLocker* locker = FeatureLocker::Instance()) locker->LaunchingFeature(name_);
    engine::GameObject::destroy(&gameObject());
}

void FeaturePopUp::Close() {
    gameObject().setActive(false);
    engine::GameObject::destroy(&gameObject());
}

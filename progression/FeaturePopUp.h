// The announcement of a feature that has just opened: its name, icon and
// description, and (for a feature that can be opened from here) a button that
// takes the player there, shown half a second after the popup.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"

namespace engine {
class TweenAlpha;
namespace ui {
class Label;
class Sprite;
}  // namespace ui
}  // namespace engine

class FeaturePopUp : public engine::Component {
public:
    // What a player taps; only the popup on screen carries these names.
    static constexpr const char* CLOSE_NAME = "FeaturePopupClose";
    static constexpr const char* GO_NAME = "FeaturePopupGo";
    static constexpr double OPTIONS_DELAY_SECONDS = 0.5;
    static constexpr float CLOSE_BESIDE_GO_X = -160;

    engine::WeakRef<engine::ui::Label> titleLabel;
    engine::WeakRef<engine::ui::Label> buttonLabel;
    engine::WeakRef<engine::ui::Label> infoLabel;
    engine::WeakRef<engine::ui::Sprite> featureIcon;
    engine::WeakRef<engine::GameObject> optionGroup;
    engine::WeakRef<engine::TweenAlpha> alphaTween;
    engine::WeakRef<engine::GameObject> mainMessage;
    engine::WeakRef<engine::GameObject> warningMessage;
    engine::WeakRef<engine::GameObject> closeButton;
    engine::WeakRef<engine::GameObject> goButton;

    void Setup(const std::string& name, const std::string& spriteName, const std::string& atlas, bool launchOptions,
               const std::string& description);
    const std::string& featureName() const { return name_; }

    void LaunchFeature();
    void ContinueLaunchFeature() { LaunchFeature(); }
    void Close();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine yieldShowOptions();

    std::string name_;
    bool launchOptions_ = false;
};

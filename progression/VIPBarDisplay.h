// The VIP progress bar: the level, "$5 / $25" (or "MAXIMUM VIP!"), and a bar
// that sweeps once through full for every level gained since it last showed,
// the level label counting up at each sweep. Its help button opens the VIP
// window. It refreshes when shown again and when the last receipt closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class SmoothUISlider;

class VIPBarDisplay : public engine::Component {
public:
    static constexpr const char* MAXIMUM_TEXT = "MAXIMUM VIP!";

    engine::WeakRef<engine::ui::Label> vipLevel;
    engine::WeakRef<engine::ui::Label> vipProgressLabel;
    engine::WeakRef<SmoothUISlider> progressSlider;
    engine::WeakRef<engine::ui::Button> helpButton;
    engine::WeakRef<engine::GameObject> levelUpGlow;
    int vipLevelPrevious = 0;
    int vipLevelValue = 0;
    bool initialized = false;

    void refresh();
    void UpdatePlayerVIPBar();
    void OnMaxUpReached();
    void OnProgressTweenComplete();
    // Full sweeps shown since the bar was made (the driver reports them).
    int sweeps() const { return sweeps_; }

    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void initializeOnce();
    int sweeps_ = 0;

    engine::TimerId refreshCall_;
};

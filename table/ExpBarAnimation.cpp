/*
 * Drives the experience bar with two ramps of equal length, one for the fill and one for the
 * label. start sets up the first pass, and advance moves both ramps and copies their values out.
 * When a level-up label reaches the old target, wrap loads a second pass.
 */
#include "table/ExpBarAnimation.h"

#include "engine/toolkit/Localization.h"
#include "rules/PresentationText.h"

namespace {

// A target of zero or less gives an empty bar instead of a division by zero.
double share(double value, double target) { return target > 0 ? value / target : 0.0; }

}  // namespace

void ExpBarAnimation::start(double oldExp, double oldTargetExp, double newExp, double newTargetExp, bool levelUp,
                            double durationSeconds) {
    hasLeveled = levelUp;
    sliderNewTarget = newTargetExp;
    duration_ = durationSeconds;
    stage_ = 1;
    if (!levelUp) {
        sliderCurrentExp = oldExp;
        bar_ = ValueRamp(share(oldExp, oldTargetExp), share(newExp, newTargetExp), duration_);
        label_ = ValueRamp(oldExp, newExp, duration_);
    } else {
        sliderOldTarget = oldTargetExp;
        // The new experience is parked here until wrap uses it as the end of the second pass.
        sliderCurrentExp = newExp;
        bar_ = ValueRamp(share(oldExp, oldTargetExp), 1.0, duration_);
        label_ = ValueRamp(oldExp, oldTargetExp, duration_);
    }
    barValue_ = static_cast<float>(bar_.value());
    showLabel(label_.value());
}

void ExpBarAnimation::advance(double dtSeconds) {
    if (!running()) return;
    const bool barRunning = bar_.advance(dtSeconds);
    const bool labelRunning = label_.advance(dtSeconds);
    if (bar_.active()) barValue_ = static_cast<float>(bar_.value());
    if (label_.active()) showLabel(label_.value());
    if (!barRunning) bar_.stop();
    if (!labelRunning) {
        label_.stop();
        // The label's end, not the bar's, triggers the wrap. The early return keeps stage 2 from
        // being reset to 0.
        if (hasLeveled && labelValue_ >= sliderOldTarget) {
            wrap();
            return;
        }
    }
    if (!running()) stage_ = 0;
}

void ExpBarAnimation::showLabel(double value) {
    labelValue_ = value;
    labelTarget_ = hasLeveled ? sliderOldTarget : sliderNewTarget;
}

std::string ExpBarAnimation::labelText() const {
    return PresentationText::expPercentText(labelValue_, labelTarget_, engine::ui::Localization::numbers());
}

void ExpBarAnimation::wrap() {
    // Clearing the flag stops a second wrap and makes showLabel use the new target. From 80 of 100
    // to 30 of 200, this pass runs the bar from 0 to 0.15 and the label from 0 to 30.
    hasLeveled = false;
    barValue_ = WRAP_FILL;
    const double carried = sliderCurrentExp;
    sliderCurrentExp = 0;
    stage_ = 2;
    bar_ = ValueRamp(0.0, share(carried, sliderNewTarget), duration_);
    label_ = ValueRamp(0.0, carried, duration_);
}

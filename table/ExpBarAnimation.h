// The experience bar's fill and percentage over one refresh. Without a level-up
// both move from the old share to the new one. Across a level-up the bar fills
// to the end while the label counts to the old level's target; then the bar
// restarts near empty and both grow again from 0 to the experience carried into
// the new level. Plain code, advanced by the frame time; ResourceManager shows it.
#pragma once

#include <string>

#include "ui/ValueRamp.h"

class ExpBarAnimation {
public:
    // The fill shown when the bar restarts after a level-up.
    static constexpr float WRAP_FILL = 0.01f;

    void start(double oldExp, double oldTargetExp, double newExp, double newTargetExp, bool levelUp,
               double durationSeconds);
    // Moves both animations on; the level-up wrap happens inside when due.
    void advance(double dtSeconds);

    bool running() const { return bar_.active() || label_.active(); }
    // 1 while filling up to the level-up, 2 after the wrap, 0 idle.
    int stage() const { return stage_; }
    float barValue() const { return barValue_; }
    double labelValue() const { return labelValue_; }
    // The percentage shown, in the language shown now.
    std::string labelText() const;

    bool hasLeveled = false;
    double sliderCurrentExp = 0;
    double sliderOldTarget = 0;
    double sliderNewTarget = 0;

private:
    void showLabel(double value);
    void wrap();

    ValueRamp bar_;
    ValueRamp label_;
    double duration_ = 1;
    int stage_ = 0;
    float barValue_ = 0;
    double labelValue_ = 0;
    double labelTarget_ = 0;
};

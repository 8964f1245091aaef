// A label that counts a club number up from a start value to a target each
// time it is enabled, after a delay, written with a prefix, a number format
// and a suffix.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}

class ClubsCountUpLabel : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> uiLabel;
    double startValue = 0;
    double targetValue = 0;
    double startDelay = 0;
    double countDuration = 2;
    std::string prefixString;
    std::string suffixString;
    std::string formatString = "#,##0";

    // The text for a value.
    std::string textFor(double value) const;
    bool counting() const { return counting_; }

protected:
    void start() override;
    void onEnable() override;
    void update() override;

private:
    bool counting_ = false;
    double elapsed_ = 0;
};

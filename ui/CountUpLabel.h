// A label that counts a two-decimal amount up to its target after a delay,
// "prefix" + "#,##0.00" + "suffix": reward amounts in popups.
#pragma once

#include <string>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
// A forward declaration is enough here, because the header names the label only through a WeakRef
// and a pointer.
class Label;
}

class CountUpLabel : public engine::Component {
public:
    bool countUpOnEnable = true;
    engine::WeakRef<engine::ui::Label> uiLabel;
    double countDuration = 2;
    double startDelay = 0;
    base::Decimal startValue;
    base::Decimal targetValue;
    std::string prefixString;
    std::string suffixString;

    // Hands out a reference to the startValue field itself, so a caller that needs the amount
    // across a later change must copy it.
    const base::Decimal& mStartValue() const { return startValue; }

    void SetText(const base::Decimal& value);
    void SetText(const base::Decimal& target, const base::Decimal& countFromValue);
    // Reads a flag that begins false, so a label that has never started counting reports false.
    bool isCounting() const { return counting_; }
    std::string textFor(const base::Decimal& value) const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    engine::ui::Label* label();
    void show(const base::Decimal& value);
    void stopCount();
    void scheduleCount();
    void beginCount();

    bool counting_ = false;
    base::Decimal rate_;
    engine::TimerId pending_;
};

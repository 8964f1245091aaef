// A label that ticks an exact decimal amount up to a new value over a couple of
// seconds (a quarter of that for a change under 100), in a number pattern with
// an optional prefix; credit counters use it so amounts never jump when they grow.
#pragma once

#include <string>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}

class TickUpLabel : public engine::Component {
public:
    enum class TickOptions { TickTo = 0, TickUpOnly = 1, TickDownOnly = 2, Instant = 3 };

    engine::WeakRef<engine::ui::Label> _Label;
    double countDuration = 2;
    base::Decimal currentValue;
    base::Decimal targetValue;
    std::string format = "#,##0";
    double delay = 0;
    TickOptions tickOptions = TickOptions::TickUpOnly;
    std::string prefix;
    double CountUpStartTime = 0;
    double CountUpEndTime = 0;

    void TickTo(const base::Decimal& to, const std::string& format, TickOptions options);
    void TickTo(const base::Decimal& to, const std::string& format, double startDelay, TickOptions options);
    void TickTo(const base::Decimal& to, const base::Decimal& from, const std::string& format, double startDelay,
                TickOptions options);
    // Shows a value at once (the target stays).
    void SetText(const base::Decimal& value, const std::string& format);
    // The planned length of the running count; 0 when idle.
    double GetCountUpTimeLeft() const { return CountUpEndTime - CountUpStartTime; }
    bool isCounting() const { return counting_; }

    engine::ui::Label* label();

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void startCount();
    void show();
    void finish();
    void step(double dtSeconds);

    bool counting_ = false;
    bool rateFixed_ = false;
    double countStartsAt_ = 0;
    double duration_ = 0;
    base::Decimal rate_;
};

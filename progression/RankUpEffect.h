// A small popup that shows an experience amount as "+N" and, when its button is
// pressed, counts it down to 0 with a star for every change, then closes.
#pragma once

#include <functional>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Tween;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class SimpleParticles;

class RankUpEffect : public engine::Component {
public:
    // Raised by every rank-up counter when its count-down runs (listeners of the game's session).
    static std::vector<std::function<void()>>& rankUpEffectComplete();

    engine::WeakRef<engine::ui::Label> amountLabel;
    engine::WeakRef<engine::ui::Button> button;
    double duration = 2;
    engine::WeakRef<SimpleParticles> stars;
    engine::WeakRef<engine::Tween> scaleTween;

    void SetAndUpdateLabel(const base::Decimal& amount);
    void CountDown();
    void OpenPopup();
    const base::Decimal& amount() const { return amount_; }

private:
    engine::Routine countDown();
    void show(const base::Decimal& value);

    base::Decimal amount_;
};

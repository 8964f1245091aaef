// The VIP window: how much more to spend for the next VIP level and the bonus
// that level adds to every purchase, above a row of packages sized to reach
// it. A package tapped in the row starts its purchase and closes the window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}
class ScaledUpsell;

class BonusImpulseWindow : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> moneyToSpendLabel;
    engine::WeakRef<ScaledUpsell> scaledUpsell;
    int oldRemaining = 100;

    void repaint();
    void OnLocalize();
    const engine::MessageTable& messages() const override;

protected:
    void start() override;
    void onEnable() override { repaint(); }
    void onDestroy() override;

private:
    int clickHandle_ = 0;
};

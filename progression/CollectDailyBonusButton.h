// A plain timer button: "NEXT BONUS IN" and the wait, then "COLLECT BONUS!".
// Its click only starts the next wait and pays nothing (the bonus button pays),
// so it must never stand where a player would take it for the bonus itself.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

class CollectDailyBonusButton : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> collectLabel;
    engine::WeakRef<engine::GameObject> iconSprite;
    std::string bonusText = "NEXT BONUS IN\n";
    int frameSkipper = 30;
    std::string currentState = "timer";

    void refresh();
    void onClick();
    bool initialized() const { return initialized_; }

protected:
    void start() override;
    void update() override;

private:
    engine::WeakRef<engine::ui::Button> button_;
    base::DateTime lastCollected_;
    bool initialized_ = false;
    bool handlingClick_ = false;
    int frame_ = 0;
};

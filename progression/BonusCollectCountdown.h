// A label that counts down to the next periodic bonus ("More credits in
// 3:07:45"), or shows its out-of-time text once the bonus is ready. It sits on
// the free-credits popup the out-of-credits flow offers.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}

class BonusCollectCountdown : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> timerLabel;
    std::string OutOfTimeText;
    int frameSkipper = 20;
    // Shown exactly while the bonus is ready (a way to it), when set.
    engine::WeakRef<engine::GameObject> readyOffer;

    void refresh();
    bool isReady() const;
    bool initialized() const { return initialized_; }

protected:
    void onEnable() override;
    void update() override;

private:
    base::DateTime lastCollected_;
    bool initialized_ = false;
    int frame_ = 0;
};

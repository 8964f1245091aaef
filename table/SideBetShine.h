// The shine on the side-bet button: it plays while no side bet is chosen (the
// watched label reads the localised "none") and stops, rewound, once one is.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}

class SideBetShine : public engine::Component {
public:
    // The shine object; its tween (if any) is the shine animation.
    engine::WeakRef<engine::GameObject> buttonShine;
    engine::WeakRef<engine::ui::Label> sideBetAmount;
    int frame = 15;
    int frameSkipper = 0;
    float valor = 0;
    // Where the shine's texture sits when rewound.
    engine::Vec2 textureOffset{1, 0};

    bool isShining() const { return shining_; }

protected:
    void onEnable() override;
    void update() override;

private:
    void check();
    void stopShine();

    bool shining_ = false;
};

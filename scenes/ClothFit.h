// Shows the felt's cloth past its edges only where the screen shows past them: beside
// the felt on a screen wider than the table's shape and on the sideways table, above and
// below it on a wide table taller than the felt. A screen of the table's own shape draws none of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "ui/ScreenChangeSubscription.h"

namespace engine {
class GameObject;
}

class ClothFit : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> beside;          // the bands left and right of the felt
    engine::WeakRef<engine::GameObject> aboveAndBelow;  // those above and below it

    // Which of them a screen of that size in that arrangement shows; the sideways
    // arrangement fits a table wider than the felt to the screen.
    static bool showsBeside(int screenWidth, int screenHeight, bool portrait, bool sideways);
    static bool showsAboveAndBelow(int screenWidth, int screenHeight, bool portrait, bool sideways);
    void fit();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    ScreenChangeSubscription screenChanges_;
};

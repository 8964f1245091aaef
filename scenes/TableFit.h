// Keeps the whole table in view on any screen: the table camera shows the
// felt's full height, and on a screen narrower than the felt it shows more
// height so that the felt's full width still fits (the table then scales down
// and sits in the middle). Following the orientation, a portrait screen fits
// the portrait table instead: the felt's two extents the other way round.
// A camera told when to turn draws its picture a quarter turn round, fitted
// to the screen turned on its side, and follows when that changes.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "ui/ScreenChangeSubscription.h"

namespace engine {
class Engine;
}

class TableFit : public engine::Component {
public:
    float halfHeight = 0.72f;  // world units the felt reaches above and below its centre
    float halfWidth = 1.28f;   // and to each side
    // Following the orientation, what the sideways arrangement (a phone on its
    // side) shows to each side: its columns beside the felt; 0 when it has none.
    float sidewaysHalfWidth = 0;
    // The camera's half-height for a screen of that shape.
    static float fittedHalfHeight(float halfHeight, float halfWidth, int screenWidth, int screenHeight);
    void fit();
    void setFollowsOrientation(bool follows);
    // When the camera draws its picture turned a quarter; never when unset.
    std::function<bool()> turnWhen;
    // A touch screen held upright, where a landscape picture is best shown
    // turned for the player to turn the device; a mouse's tall window is not.
    static bool uprightTouchScreen(engine::Engine& engine);

    void update() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void subscribe();
    void unsubscribe();

    bool followsOrientation_ = false;
    ScreenChangeSubscription screenChanges_;
};

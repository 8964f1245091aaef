// Keeps the whole table in view on any screen: the table camera shows the
// felt's full height, and on a screen narrower than the felt it shows more
// height so that the felt's full width still fits (the table then scales down
// and sits in the middle). Following the orientation, a portrait screen fits
// the portrait table instead: the felt's two extents the other way round.
#pragma once

#include "engine/core/Component.h"

class TableFit : public engine::Component {
public:
    float halfHeight = 0.72f;  // world units the felt reaches above and below its centre
    float halfWidth = 1.28f;   // and to each side
    // The camera's half-height for a screen of that shape.
    static float fittedHalfHeight(float halfHeight, float halfWidth, int screenWidth, int screenHeight);
    void fit();
    void setFollowsOrientation(bool follows);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void subscribe();
    void unsubscribe();

    bool followsOrientation_ = false;
    int listener_ = 0;
    int layoutSubscription_ = 0;
};

// A window that announces an award; redeeming refreshes the credit display
// (the award is already credited) and closes it.
#pragma once

#include "engine/core/Component.h"

class NewAwardWindow : public engine::Component {
public:
    void Show();
    void Redeem();
};

// The settings' line on whether the saved game stays when the device runs short
// of space: kept in a file on a computer; in a browser, kept or not by the
// browser's answer, or not yet asked. It follows the answer when it comes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Device.h"

class StorageKeptLine : public engine::Component {
public:
    // The line's key for each state.
    static const char* textKey(engine::StorageKeeping keeping);

protected:
    void onEnable() override { show(); }
    void update() override { show(); }

private:
    void show();
    int shown_ = -1;  // the state shown, -1 before the first
};

// Switches between tab pages: one page shows at a time; tab buttons call
// TabSelected with their index.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class TabWindowManager : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::GameObject>> tabWindows;

    void TabSelected(int index);
    int currentTab() const { return prevTab_; }


protected:
    void start() override { TabSelected(0); }

private:
    int prevTab_ = -1;
};

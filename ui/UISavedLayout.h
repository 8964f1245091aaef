// The base of every layout component: an element that carries one authored
// set of values per orientation and applies the set in force when it is
// enabled and whenever the layouts manager says the orientation changed.
// In a scene without a manager the component removes itself.
#pragma once

#include "engine/core/Component.h"
#include "ui/UISavedLayoutsManager.h"

class UISavedLayout : public engine::Component {
public:
    bool firstEnable = true;

    // Applies the set of `layout`.
    virtual void Reposition(UISavedLayoutType layout) = 0;

protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    // Called on every notification of the manager.
    virtual void OnLayoutChanged(UISavedLayoutsManager& sender);

private:
    engine::WeakRef<UISavedLayoutsManager> manager_;
    int subscription_ = 0;
    bool removed_ = false;  // marked for removal; the engine takes it at the end of the frame
};

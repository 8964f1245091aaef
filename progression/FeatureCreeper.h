// Shows its object only once the locker's feature of its name is open (or,
// with hidesInstead, only while it is locked: a lock drawn over a control).
// A creeper with launch options opens its feature when asked, by pressing the
// first button among its children.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Button;
}

class FeatureCreeper : public engine::Component {
public:
    std::string featureName;
    bool hidesInstead = false;
    int unlockLevel = 0;  // 0 until set up from the locker's entry
    bool purchaseRequired = false;
    bool launchOptions = false;
    bool alreadyUnlocked = false;
    // The button that opens the feature (the first one among the children).
    engine::WeakRef<engine::ui::Button> loadSceneButton;

    void Check(bool init);
    void Launch(const std::string& name);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool setUp();
    void show(bool visible);
};

// What follows an out-of-credits visit to the store: when the store closes and
// the player has gained no credits, the free-credits popup with the count-down
// to the next bonus (and a video to watch) is shown, so a player without
// credits always has a way back into play. At most one per scene.
#pragma once

#include <functional>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "ui/ScreenOrder.h"

class OOCFlow : public engine::Component {
public:
    static constexpr int COUNTDOWN_PRIORITY = ScreenOrder::DEFAULT_PRIORITY;

    bool logDebug = false;
    bool showing = false;
    bool OOCFlowWaitingForStoreClose = false;
    base::Decimal initialPlayerAmount;
    // The table's out-of-credits message: while it is on its way to the store,
    // the store's own copy of the message is not queued as well.
    engine::WeakRef<engine::GameObject> tableMessage;
    // Shows the table's out-of-credits message (the scene wires it to the table).
    std::function<void()> showTableMessage;

    static OOCFlow* Instance();
    // Starts the flow on the live instance.
    static void Show();
    void show();

    void OnStoreClose();
    // A round that leaves less than the minimum bet shows the message at once.
    void OnSpinEnd();
    const engine::MessageTable& messages() const override;


protected:
    void awake() override;
    void onDestroy() override;

private:
};

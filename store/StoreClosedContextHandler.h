// Remembers why the store was opened (out of credits, or nothing special) and,
// when the store closes after an out-of-credits opening, offers the
// watch-videos popup; the reason is forgotten at every close.
#pragma once

#include "engine/core/Component.h"
#include "rules/StoreKinds.h"

class StoreClosedContextHandler : public engine::Component {
public:
    StoreOpenedContext Context = StoreOpenedContext::NONE;

    static StoreClosedContextHandler* Instance();

    void OnStoreClose();

    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void subscribe();
    int sceneListener_ = 0;
};

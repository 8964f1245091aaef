// A one-time free item: the free offer is shown until it is taken, then the
// normal item; the choice is kept in the preferences.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class GeneralFreeItemOffer : public engine::Component {
public:
    static constexpr const char* PREF = "GotFreeItemAlready";

    engine::WeakRef<engine::GameObject> freeItem;
    engine::WeakRef<engine::GameObject> normalItem;

    bool isFreeOfferAvailable() const;
    void ActivatedFreeItem();

protected:
    void start() override { applyChoice(); }

private:
    void applyChoice();
};

// Base of components that set themselves up once and then refresh on every
// "OnDataReady" (posted at start and after every scene load, so the refresh
// must tolerate repeats).
#pragma once

#include "engine/core/Component.h"

class OnDataReadySubscriber : public engine::Component {
public:
    // Runs DoAwake now if it has not run yet.
    void InitializeSelf();
    bool initialized() const { return initialized_; }

    const engine::MessageTable& messages() const override;
    void OnDataReady();

protected:
    void awake() override;
    virtual void DoAwake() {}
    virtual void DoOnDataReady() {}

private:
    bool initialized_ = false;
};

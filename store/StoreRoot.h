// The root of every store object, one per process: found in the scene or,
// when absent, made from its scene template on first request; it survives
// scene loads, and a second root removes itself.
#pragma once

#include "engine/core/Component.h"

class StoreRoot : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Templates/StoreRoot";

    // The root, made from its template when there is none; null (logged) when
    // neither exists.
    static StoreRoot* Instance();
    // The root when one exists; never makes one.
    static StoreRoot* Existing();

protected:
    void awake() override;
};

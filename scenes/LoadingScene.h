// The first scene: the host and the ad manager come up, the loading bar fills
// and the game scene takes over.
#pragma once

#include "engine/core/Scene.h"

class LoadingScene {
public:
    static constexpr int INDEX = 0;
    static constexpr const char* NAME = "Loading";
    static void build(engine::Scene& scene);
};

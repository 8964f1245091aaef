// What every scene of the game starts with: the application host, the table
// camera with its UI root and input router, and the ad overlay on top.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
class Camera;
}

struct SceneBasics {
    engine::GameObject* host = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* uiRoot = nullptr;
    engine::GameObject* adOverlay = nullptr;

    // The host (a later scene's copy removes itself), the camera and the UI root.
    static SceneBasics build(engine::Scene& scene, const char* cameraName);
    // The overlay the local ad service shows its ads in: "AdPanel" with
    // "AdCountdown" and the close button "AdClose", above everything.
    void buildAdOverlay();
    // The cover that holds the game while a save fails: "SaveProblem" with its title and
    // explanation, above everything, the ads included.
    void buildSaveProblemCover();
    // The manager that decides the orientation for the layout components (the
    // first one made survives scene loads; a later copy removes itself). Made
    // before anything that carries a layout component.
    static void makeLayoutsManager(engine::Scene& scene);
    // The camera and the UI root follow the screen's orientation: 1280 by 720
    // UI units in landscape, 720 by 1280 in portrait (more of either way on a
    // screen of another shape). Without it the scene stays a landscape picture
    // fitted to the screen.
    void followOrientation();
};

// Full-screen panels with a camera of their own: while one is open every
// other camera is switched off (after a short delay, so the panel's opening
// is seen over the table), and the cameras come back when it closes.
// CameraManager keeps the cameras that were on; CameraOperator sits on the
// panel; CameraButtonActivate opens or closes a panel from a button.
#pragma once

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class CameraManager : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::Camera>> activeCameras;
    std::vector<engine::WeakRef<engine::Camera>> m_cameraList;

    // Shows the panel, remembers the cameras that are on, and after the delay
    // switches off all of them but `camera`.
    void DisableCamerasExcept(engine::Camera* camera, double delay, engine::GameObject* panel);
    // Switches the remembered cameras but `camera` back on at once and hides
    // the panel after the delay.
    void EnableCamerasExcept(engine::Camera* camera, double delay, engine::GameObject* panel);
    // The first camera in the object's hierarchy (logged), or null.
    static engine::Camera* GetCameraInTransform(engine::GameObject& object);
};

class CameraOperator : public engine::Component {
public:
    static constexpr const char* MISSING_MANAGER =
        "CamereManager is missing from project's game scene. Please check if it exists and/or add one. :3";

    double openDelay = 0.7;
    double closeDelay = 0.1;
    engine::WeakRef<engine::Camera> camera;
    bool ignoreOnEnable = false;

    void TurnOn();
    void TurnOff();


protected:
    void onEnable() override;
};

class CameraButtonActivate : public engine::Component {
public:
    engine::WeakRef<CameraOperator> cameraOperator;
    bool state = true;  // true opens the operator's panel, false closes it

    void OnClick();

    const engine::MessageTable& messages() const override;
};

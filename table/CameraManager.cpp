/*
 * Opening goes from CameraOperator::TurnOn, run by a button or by the panel becoming active, to
 * CameraManager, which notes the cameras now on and disables the others after a delay. Closing
 * goes through TurnOff and works only after an opening, because activeCameras links the two
 * halves. References are weak, so a camera or panel destroyed meanwhile is skipped.
 */
#include "table/CameraManager.h"

#include <string>

#include "base/Log.h"
#include "engine/core/Engine.h"

void CameraManager::DisableCamerasExcept(engine::Camera* camera, double delay, engine::GameObject* panel) {
    if (panel) panel->setActive(true);
    activeCameras.clear();
    for (engine::Camera* on : engine().activeCameras()) activeCameras.emplace_back(on);
    if (activeCameras.empty()) {
        base::Log::info("No active cameras were found...quitting out");
        return;
    }
    // The delayed step reads this copy, because EnableCamerasExcept empties activeCameras.
    m_cameraList = activeCameras;
    engine::WeakRef<engine::Camera> keep(camera);
    engine().scheduler().after(delay, [this, keep] {
        for (auto& remembered : m_cameraList)
            if (engine::Camera* c = remembered.get(); c && c != keep.get()) c->setEnabled(false);
    }, this);
}

void CameraManager::EnableCamerasExcept(engine::Camera* camera, double delay, engine::GameObject* panel) {
    if (activeCameras.empty()) {
        base::Log::info("No active cameras were found previously...quitting out");
        return;
    }
    // The panel's own camera was never switched off, so it is passed over here too.
    for (auto& remembered : activeCameras)
        if (engine::Camera* c = remembered.get(); c && c != camera) c->setEnabled(true);
    // With the list empty, a second close returns early until another opening fills it.
    activeCameras.clear();
    engine::WeakRef<engine::GameObject> hide(panel);
    engine().scheduler().after(delay, [hide] {
        if (engine::GameObject* p = hide.get()) p->setActive(false);
    }, this);
}

engine::Camera* CameraManager::GetCameraInTransform(engine::GameObject& object) {
    const std::vector<engine::Camera*> found = object.getComponentsInChildren<engine::Camera>(true);
    if (found.empty()) {
        base::Log::info("No cameras were found in hierarchy of " + object.name());
        return nullptr;
    }
    base::Log::info("Found " + std::to_string(found.size()) + " camera(s) in hierarchy of " + object.name());
    return found.front();
}

void CameraOperator::onEnable() {
    if (!ignoreOnEnable) TurnOn();
}

void CameraOperator::TurnOn() {
    CameraManager* manager = engine().findObjectOfType<CameraManager>();
    if (!manager) {
        base::Log::warning(MISSING_MANAGER);
        return;
    }
    if (!gameObject().activeSelf()) {
        // Showing the panel runs this again through onEnable.
        gameObject().setActive(true);
        // Unless ignoreOnEnable is set, the activation above has already run TurnOn in full
        // through onEnable; going on would gather the cameras twice.
        if (!ignoreOnEnable) return;
    }
    // Kept for TurnOff, which has to name the same camera.
    camera = CameraManager::GetCameraInTransform(gameObject());
    manager->DisableCamerasExcept(camera.get(), openDelay, &gameObject());
}

void CameraOperator::TurnOff() {
    CameraManager* manager = engine().findObjectOfType<CameraManager>();
    if (!manager) {
        base::Log::warning(MISSING_MANAGER);
        return;
    }
    manager->EnableCamerasExcept(camera.get(), closeDelay, &gameObject());
}

const engine::MessageTable& CameraButtonActivate::messages() const {
    return engine::MessageTable::of<CameraButtonActivate>(
        Component::messages(), [](auto& t) { t.handle("OnClick", &CameraButtonActivate::OnClick); });
}

void CameraButtonActivate::OnClick() {
    CameraOperator* op = cameraOperator.get();
    if (!op) return;
    // Activating an inactive panel is enough to open it, since its onEnable calls TurnOn.
    if (state)
        op->gameObject().setActive(true);
    else
        op->TurnOff();
}

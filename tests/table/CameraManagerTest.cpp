/*
 * Exercises the switch between the table's cameras and a panel's own camera. A button passes its
 * click to the operator on the panel, which works through the manager to turn the other cameras
 * off after a delay and back on when the panel closes. The tests step the engine clock around
 * those delays and read the log for the cases that change nothing.
 */
#include "table/CameraManager.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"

namespace {

class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        tableCamera = &engine.createObject("TableCamera")->addComponent<engine::Camera>();
        uiCamera = &engine.createObject("UICamera")->addComponent<engine::Camera>();
        engine::GameObject* panelObject = engine.createObject("Store");
        panelObject->setActive(false);
        panelCamera = &panelObject->createChild("StoreCamera")->addComponent<engine::Camera>();
        op = &panelObject->addComponent<CameraOperator>();
        engine::GameObject* buttonObject = engine.createObject("StoreButton");
        // Both buttons sit on one object and share the operator; only the second one's false state
        // makes it close.
        open = &buttonObject->addComponent<CameraButtonActivate>();
        open->cameraOperator = op;
        close = &buttonObject->addComponent<CameraButtonActivate>();
        close->cameraOperator = op;
        close->state = false;
        panel = panelObject;
    }

    // Kept out of the constructor so a test can click before a manager exists. The frame lets the
    // new component start.
    void addManager() {
        engine.createObject("Cameras")->addComponent<CameraManager>();
        engine.frame();
    }

    // Declared before the engine, so it is already capturing when the engine is built and is
    // destroyed after it.
    base::LogCapture log;
    engine::Engine engine;
    engine::Camera* tableCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* panelCamera = nullptr;
    engine::GameObject* panel = nullptr;
    CameraOperator* op = nullptr;
    CameraButtonActivate* open = nullptr;
    CameraButtonActivate* close = nullptr;
};

TEST_F(CameraManagerTest, APanelsCameraDrawsAloneAfterTheOpenDelayAndTheOthersReturnAtOnce) {
    addManager();
    open->OnClick();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(log.containsSubstring("Found 1 camera(s) in hierarchy of Store"));
    // At 0.6 s the others still draw and at 0.75 s they are off, so the open delay lies between.
    engine.advance(0.6);
    EXPECT_TRUE(tableCamera->enabled());
    EXPECT_TRUE(uiCamera->enabled());
    engine.advance(0.15);
    EXPECT_FALSE(tableCamera->enabled());
    EXPECT_FALSE(uiCamera->enabled());
    EXPECT_TRUE(panelCamera->enabled());

    close->OnClick();
    // The cameras return within the click, while the panel stays active a little longer and is
    // gone by 0.15 s.
    EXPECT_TRUE(tableCamera->enabled());
    EXPECT_TRUE(uiCamera->enabled());
    EXPECT_TRUE(panel->activeSelf());
    engine.advance(0.15);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CameraManagerTest, MissingManagerOrCamerasAreLoggedAndNothingChanges) {
    open->OnClick();
    EXPECT_TRUE(log.containsSubstring(CameraOperator::MISSING_MANAGER));
    // A full second is longer than the open delay, so a late switch-off would be noticed.
    engine.advance(1);
    EXPECT_TRUE(tableCamera->enabled());

    addManager();
    // Closing with nothing remembered.
    op->TurnOff();
    EXPECT_TRUE(log.containsSubstring("No active cameras were found previously...quitting out"));
    // A panel without a camera of its own.
    EXPECT_EQ(CameraManager::GetCameraInTransform(*engine.createObject("Empty")), nullptr);
    EXPECT_TRUE(log.containsSubstring("No cameras were found in hierarchy of Empty"));
}

}  // namespace

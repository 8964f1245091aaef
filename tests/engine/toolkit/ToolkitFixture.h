// A headless UI scene for toolkit tests: a 1280 by 720 screen, one camera of
// half-height 1 and a UI root authored at 720 pixels, so one UI unit is one
// screen pixel and UI point (x, y) lies at screen point (640 + x, 360 - y).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/UIInput.h"
#include "engine/toolkit/UIRoot.h"

namespace toolkit_test {

// Writes every pointer message its object receives, as "name:Message[:arg]".
class MessageLog : public engine::Component {
public:
    explicit MessageLog(std::vector<std::string>& log) : log_(log) {}

    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<MessageLog>(Component::messages(), [](auto& t) {
            t.handle("OnPress", &MessageLog::OnPress);
            t.handle("OnClick", &MessageLog::OnClick);
            t.handle("OnHover", &MessageLog::OnHover);
            t.handle("OnDragStart", &MessageLog::OnDragStart);
            t.handle("OnDrag", &MessageLog::OnDrag);
            t.handle("OnDragEnd", &MessageLog::OnDragEnd);
            t.handle("OnDrop", &MessageLog::OnDrop);
        });
    }
    void OnPress(bool pressed) { write(pressed ? "OnPress:true" : "OnPress:false"); }
    void OnClick() { write("OnClick"); }
    void OnHover(bool over) { write(over ? "OnHover:true" : "OnHover:false"); }
    void OnDragStart() { write("OnDragStart"); }
    void OnDrag(engine::Vec2 delta) {
        write("OnDrag:" + std::to_string(static_cast<int>(delta.x)) + "," + std::to_string(static_cast<int>(delta.y)));
    }
    void OnDragEnd() { write("OnDragEnd"); }
    void OnDrop(engine::GameObject* dragged) { write("OnDrop:" + (dragged ? dragged->name() : std::string("none"))); }

private:
    void write(const std::string& text) { log_.push_back(gameObject().name() + ":" + text); }
    std::vector<std::string>& log_;
};

struct UIScene {
    UIScene() {
        cameraObject = engine.createObject("UICamera");
        camera = &cameraObject->addComponent<engine::Camera>();
        rootObject = engine.createObject("UIRoot");
        root = &rootObject->addComponent<engine::ui::UIRoot>();
        input = &rootObject->addComponent<engine::ui::UIInput>();
    }

    // A sprite of w by h UI pixels centred at (x, y) with a collider over it.
    engine::GameObject* addButton(const std::string& name, float x, float y, float w, float h, int depth,
                                  engine::GameObject* parent = nullptr) {
        engine::GameObject* object = (parent ? parent : rootObject)->createChild(name);
        object->transform().setLocalPosition({x, y, 0});
        auto& sprite = object->addComponent<engine::ui::Sprite>();
        sprite.setSize(w, h);
        sprite.setDepth(depth);
        object->addComponent<engine::ui::BoxCollider>().fitToWidget();
        object->addComponent<MessageLog>(log);
        return object;
    }

    static float screenX(float uiX) { return 640 + uiX; }
    static float screenY(float uiY) { return 360 - uiY; }

    // Pointer gestures at UI coordinates, delivered by one frame each.
    void down(float x, float y) {
        engine.input().pointerDown(screenX(x), screenY(y));
        engine.frame();
    }
    void move(float x, float y) {
        engine.input().pointerMove(screenX(x), screenY(y));
        engine.frame();
    }
    void up(float x, float y) {
        engine.input().pointerUp(screenX(x), screenY(y));
        engine.frame();
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    std::string hitName(float x, float y) const {
        engine::GameObject* hit = input->hitTest(screenX(x), screenY(y));
        return hit ? hit->name() : "";
    }

    std::vector<std::string> log;  // outlives the engine
    engine::Engine engine;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* rootObject = nullptr;
    engine::ui::UIRoot* root = nullptr;
    engine::ui::UIInput* input = nullptr;
};

// For tests of one scene; tables of cases build a UIScene per case instead.
class ToolkitFixture : public ::testing::Test, public UIScene {};

}  // namespace toolkit_test

/*
 * Checks how the UI root fits its reference height to the camera's view and passes on changes of
 * screen size. Resizing takes effect inside setSize, so these tests read scales and counters
 * without running a frame.
 */
#include "engine/toolkit/UIRoot.h"

#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::UIRoot;

// Counts screen-change broadcasts its object receives.
class ResizeCounter : public engine::Component {
public:
    int count = 0;
    // Chains the base component's table, so the handler is added to the inherited ones.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<ResizeCounter>(Component::messages(),
                                                       [](auto& t) { t.handle("OnScreenResize", &ResizeCounter::OnScreenResize); });
    }
    void OnScreenResize() { ++count; }
};

class UIRootTest : public toolkit_test::ToolkitFixture {};

TEST_F(UIRootTest, ScalesTheReferenceHeightToTheCameraViewOnAnyScreen) {
    // The camera sees 2 world units from bottom to top, and these are shared out over 720 UI
    // units.
    EXPECT_FLOAT_EQ(rootObject->transform().localScale().y, 2.0f / 720);
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 1.0f);
    GameObject* top = rootObject->createChild("top");
    // Half the reference height: 360 * 2 / 720 = 1 world unit, which is the camera's half-height
    // and so the top of the view.
    top->transform().setLocalPosition({0, 360, 0});

    engine.screen().setSize(2560, 1440);
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 0.5f) << "a UI pixel is two screen pixels";
    EXPECT_NEAR(camera->worldToScreen(top->transform().position()).y, 0, 1e-3) << "the top edge stays the top edge";

    root->setReferenceHeight(480);
    EXPECT_FLOAT_EQ(rootObject->transform().localScale().x, 2.0f / 480);
    EXPECT_EQ(UIRoot::find(*top), root);
}

TEST_F(UIRootTest, ScreenChangesReachTheTreeAndTheListeners) {
    // The counter sits on a child, so its count shows that the broadcast travels down from the
    // root. The callback list is a second, separate route that also carries the new size.
    auto& counter = rootObject->createChild("layout")->addComponent<ResizeCounter>();
    std::vector<bool> landscape;
    root->onScreenChange.push_back([&](int w, int h) { landscape.push_back(w > h); });
    engine.screen().setSize(1080, 1920);
    engine.screen().setSize(1920, 1080);
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(landscape, (std::vector<bool>{false, true}));
    root->setEnabled(false);
    engine.screen().setSize(1000, 1000);
    EXPECT_EQ(counter.count, 2) << "a disabled root stops listening";
}

}  // namespace

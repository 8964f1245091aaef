/*
 * Drives pointer gestures through a small UI scene and checks which object answers and in what
 * order its messages arrive. The buttons share one log, so a single comparison covers both the
 * receivers and the sequence. Each gesture helper runs a frame before it returns, so the log can
 * be read straight after it, while hitName queries the router directly and logs nothing. Table
 * tests build a new scene per case because a case may reparent, hide or relayer objects, which
 * would leak into the next one.
 */
#include "engine/toolkit/UIInput.h"

#include <functional>

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Panel.h"
#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::BoxCollider;
using engine::ui::Button;
using engine::ui::Clipping;
using engine::ui::Panel;
using toolkit_test::ToolkitFixture;
using toolkit_test::UIScene;
using Log = std::vector<std::string>;

class UIInputTest : public ToolkitFixture {};

TEST_F(UIInputTest, InstallsItselfAsTheEngineInputHandler) {
    addButton("deal", 0, 0, 100, 50, 1);
    EXPECT_EQ(engine::ui::UIInput::installed(), input);
    tap(10, 10);
    EXPECT_EQ(log, (Log{"deal:OnPress:true", "deal:OnPress:false", "deal:OnClick"}));

    // Disabling the router also clears the installed handler. The second tap then has no receiver,
    // and the log keeps the three entries of the first tap.
    input->setEnabled(false);
    EXPECT_EQ(engine::ui::UIInput::installed(), nullptr);
    tap(10, 10);
    EXPECT_EQ(log.size(), 3u) << "a disabled router delivers nothing";
}

// Two overlapping buttons, "low" (depth 1) and "high" (depth 5), both covering
// the origin; each case changes the scene and names the object a tap at the
// origin must reach.
TEST(UIInputHitTest, PicksTheTopColliderThatCanBeHit) {
    struct Case {
        const char* name;
        // Runs once both buttons exist and before the hit test. It gets the scene as well as the
        // buttons, so a case can add parents or change the camera.
        std::function<void(UIScene&, GameObject& low, GameObject& high)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"highest depth wins", [](auto&, auto&, auto&) {}, "high"},
        {"inactive object is skipped", [](auto&, auto&, GameObject& high) { high.setActive(false); }, "low"},
        {"inactive parent hides its children",
         [](UIScene& t, auto&, GameObject& high) {
             // Only the new parent is switched off. The button's own active flag stays set, so the
             // skip has to come from its ancestor.
             GameObject* parent = t.rootObject->createChild("popup");
             high.setParent(parent);
             parent->setActive(false);
         },
         "low"},
        {"disabled collider is skipped",
         [](auto&, auto&, GameObject& high) { high.getComponent<BoxCollider>()->setEnabled(false); }, "low"},
        {"a disabled widget does not stop its collider",
         [](auto&, auto&, GameObject& high) { high.getComponent<engine::ui::Widget>()->setEnabled(false); }, "high"},
        {"equal depth: the later in the scene",
         [](auto&, GameObject& low, auto&) { low.getComponent<engine::ui::Widget>()->setDepth(5); }, "high"},
        {"equal depth: the later in the scene after a reorder",
         [](auto&, GameObject& low, auto&) {
             // Both depths are now 5, so sibling order decides. The low button was created first
             // and would lose the tie; moving it to index 1 puts it after the high one.
             low.getComponent<engine::ui::Widget>()->setDepth(5);
             low.setSiblingIndex(1);
         },
         "low"},
        {"panel depth offset lifts a subtree",
         [](auto&, GameObject& low, auto&) { low.addComponent<Panel>().setDepthOffset(100); }, "low"},
        {"depth override beats widget depth",
         [](auto&, GameObject& low, auto&) { low.getComponent<BoxCollider>()->setDepthOverride(99); }, "low"},
        {"outside its panel's clip it cannot be hit",
         [](UIScene& t, auto&, GameObject& high) {
             GameObject* clipper = t.rootObject->createChild("clipper");
             Panel& panel = clipper->addComponent<Panel>();
             panel.setClipping(Clipping::Hard);
             // The range is a centre and a size: it spans x 150 to 250 and y -50 to 50. The origin
             // lies outside it, although the button's collider still covers that point.
             panel.setClipRange({200, 0}, {100, 100});
             high.setParent(clipper);
         },
         "low"},
        {"a layer the camera does not see",
         [](UIScene& t, auto&, GameObject& high) {
             high.setLayer(3);
             // Clears bit 3 and leaves the other layers visible, so the low button can still be
             // hit through the same camera.
             t.camera->setCullingMask(~(1u << 3));
         },
         "low"},
        {"nothing hit when both are gone",
         [](auto&, GameObject& low, GameObject& high) {
             low.setActive(false);
             high.setActive(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        UIScene t;
        GameObject* low = t.addButton("low", 0, 0, 200, 200, 1);
        // Placed off centre, this button spans -40 to 60 on both axes, so the origin is inside it
        // but is not its middle.
        GameObject* high = t.addButton("high", 10, 10, 100, 100, 5);
        c.change(t, *low, *high);
        EXPECT_EQ(t.hitName(0, 0), c.expected) << c.name;
    }
}

// The two cameras split the layers between them: layer 5 belongs to the store camera and the rest
// to the scene's own. Camera depth is compared before widget depth, so a window of depth 0 beats a
// table of depth 50 wherever the window has a collider.
TEST_F(UIInputTest, HigherCameraIsAskedFirstAndLowerCamerasStillCatchTheRest) {
    addButton("table", 0, 0, 400, 400, 50);
    GameObject* storeCamera = engine.createObject("StoreCamera");
    auto& cam = storeCamera->addComponent<engine::Camera>();
    cam.setDepth(10);
    cam.setCullingMask(1u << 5);
    // Without this the table camera would also see the window, and the last check could not tell
    // which camera had answered.
    camera->setCullingMask(~(1u << 5));
    GameObject* store = addButton("storeWindow", 100, 0, 100, 100, 0);
    store->setLayer(5);

    EXPECT_EQ(hitName(100, 0), "storeWindow") << "the store camera is on top even with a lower widget depth";
    EXPECT_EQ(hitName(-100, 0), "table") << "where the store shows nothing the table camera answers";
    // With its camera off, layer 5 is seen by no enabled camera. The window is still active but
    // cannot be hit, and the table beneath it answers.
    cam.setEnabled(false);
    EXPECT_EQ(hitName(100, 0), "table");
}

TEST(UIInputClickTest, NeedsPressAndReleaseOnTheSameObjectWithinTheDragThreshold) {
    struct Case {
        float moveX;
        float releaseX;
        Log expected;
    };
    // The expected "12,0" below is the threshold plus 2, so these logs hold for a threshold of 10.
    // Moving by exactly the threshold still counts as a click; a drag needs more than that.
    const float threshold = engine::ui::UIInput::DEFAULT_DRAG_THRESHOLD_PIXELS;
    const Case cases[] = {
        {0, 0, {"a:OnPress:true", "a:OnPress:false", "a:OnClick"}},
        {threshold, threshold, {"a:OnPress:true", "a:OnPress:false", "a:OnClick"}},
        {threshold + 2, threshold + 2,
         {"a:OnPress:true", "a:OnDragStart", "a:OnDrag:12,0", "a:OnPress:false", "a:OnDrop:a", "a:OnDragEnd"}},
        // Released over another object without dragging far: no click, the release still goes to the pressed one.
        {0, 150, {"a:OnPress:true", "a:OnPress:false"}},
    };
    for (const Case& c : cases) {
        UIScene t;
        t.addButton("a", 0, 0, 100, 100, 1);
        t.addButton("b", 150, 0, 100, 100, 1);
        t.down(0, 0);
        // A case without movement sends no move at all. In the last case the pointer therefore
        // jumps 150 pixels within the release itself, which neither starts a drag nor sends a drop
        // to the other button.
        if (c.moveX != 0) t.move(c.moveX, 0);
        t.up(c.releaseX, 0);
        EXPECT_EQ(t.log, c.expected) << "move " << c.moveX << " release " << c.releaseX;
    }
}

// Deltas are in screen pixels with y running down, so going up by 10 UI units is reported as -10.
// The first delta counts from the press point, not from where the threshold was crossed: 30 + 270
// gives the whole 300.
TEST_F(UIInputTest, DragDeltasAddUpToTheWholeMovementAndDropReachesTheTarget) {
    addButton("stack", 0, 0, 100, 100, 1);
    addButton("banker", 300, 0, 100, 100, 1);
    down(0, 0);
    move(30, 0);
    move(300, 10);
    EXPECT_TRUE(input->isDragging());
    EXPECT_EQ(input->pressedObject()->name(), "stack");
    // Releases where the last move ended, so no further drag message appears. The order matters to
    // listeners: the source is released first, then the target gets the drop, and the source's
    // drag end comes last.
    up(300, 10);
    EXPECT_EQ(log, (Log{"stack:OnPress:true", "stack:OnDragStart", "stack:OnDrag:30,0", "stack:OnDrag:270,-10",
                        "stack:OnPress:false", "banker:OnDrop:stack", "stack:OnDragEnd"}));
    EXPECT_EQ(input->pressedObject(), nullptr);
    EXPECT_FALSE(input->isDragging());
}

TEST_F(UIInputTest, HoverFollowsThePointerWhileNoButtonIsHeld) {
    addButton("a", 0, 0, 100, 100, 1);
    addButton("b", 200, 0, 100, 100, 1);
    move(0, 0);
    // Still inside the first button, which spans -50 to 50, so no second hover message is logged.
    // A message marks a change of the hovered object, not each move.
    move(10, 0);
    move(200, 0);
    move(500, 0);
    EXPECT_EQ(log, (Log{"a:OnHover:true", "a:OnHover:false", "b:OnHover:true", "b:OnHover:false"}));
}

TEST_F(UIInputTest, ClickBlockerAboveEverythingCatchesTaps) {
    addButton("deal", 0, 0, 100, 100, 10);
    GameObject* blocker = rootObject->createChild("blocker");
    auto& collider = blocker->addComponent<BoxCollider>();
    // A collider with no widget beside it. The size reaches far past the screen, so it also lies
    // under the close button at x 300.
    collider.setSize({100000, 100000, 1});
    collider.setDepthOverride(1000);
    blocker->addComponent<toolkit_test::MessageLog>(log);
    GameObject* popup = rootObject->createChild("popup");
    // Lifts the close button to 2000 + 1 = 2001, above the blocker's 1000. The deal button stays
    // at 10, below it.
    popup->addComponent<Panel>().setDepthOffset(2000);
    addButton("close", 300, 0, 100, 100, 1, popup);

    tap(0, 0);
    tap(300, 0);
    EXPECT_EQ(log, (Log{"blocker:OnPress:true", "blocker:OnPress:false", "blocker:OnClick", "close:OnPress:true",
                        "close:OnPress:false", "close:OnClick"}));
    blocker->setActive(false);
    EXPECT_EQ(hitName(0, 0), "deal");
}

TEST_F(UIInputTest, DeactivatingThePressedObjectEndsItsGestureQuietly) {
    GameObject* a = addButton("a", 0, 0, 100, 100, 1);
    down(0, 0);
    // Happens between press and release. The later move and release are dropped whole: no release
    // message, no click and no drag, even though 50 pixels is past the threshold.
    a->setActive(false);
    move(50, 0);
    up(50, 0);
    EXPECT_EQ(log, (Log{"a:OnPress:true"}));
    // The frame after the destroy gives the engine a chance to finish removing the object before
    // the same spot is pressed again. The log must still hold just the first press.
    GameObject::destroy(a);
    engine.frame();
    down(0, 0);
    up(0, 0);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace

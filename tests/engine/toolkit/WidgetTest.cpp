/*
 * Checks what widgets derive from their surroundings: alpha and depth combined through the panels
 * above them, clip areas intersected, and rectangles placed by pivot, transform and camera. Values
 * are read back right after each change without running a frame, so the derived results must
 * follow their inputs at once. Only the redraw test runs frames, because it counts drawings.
 */
#include "engine/toolkit/Widget.h"

#include "engine/toolkit/Label.h"
#include "engine/toolkit/Panel.h"
#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Clipping;
using engine::ui::Panel;
using engine::ui::Pivot;
using engine::ui::Rect;
using engine::ui::Sprite;

class WidgetTest : public toolkit_test::ToolkitFixture {};

TEST_F(WidgetTest, AlphaMultipliesDownThroughPanelsAndWidgets) {
    GameObject* popup = rootObject->createChild("popup");
    Panel& panel = popup->addComponent<Panel>();
    panel.setAlpha(0.5f);
    GameObject* frame = popup->createChild("frame");
    Sprite& frameSprite = frame->addComponent<Sprite>();
    frameSprite.setAlpha(0.8f);
    GameObject* text = frame->createChild("text");
    auto& label = text->addComponent<engine::ui::Label>();
    label.setAlpha(0.5f);

    // The popup panel gives 0.5 and the frame 0.8, so the frame ends at 0.4. The label's own 0.5
    // halves that again to 0.2.
    EXPECT_FLOAT_EQ(frameSprite.finalAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(label.finalAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(label.finalColor().a, 0.2f);
    EXPECT_FLOAT_EQ(label.color().a, 0.5f) << "its own colour keeps its own alpha";

    // The panel's factor drops out, but the frame's still applies: 0.8 * 0.5 = 0.4.
    panel.setEnabled(false);
    EXPECT_FLOAT_EQ(label.finalAlpha(), 0.4f) << "a disabled panel no longer fades its subtree";
    panel.setEnabled(true);
    panel.setAlpha(0);
    EXPECT_FALSE(label.isVisible());

    // A panel inside a panel multiplies in the same way: 0.5 * 0.5 = 0.25.
    GameObject* nested = popup->createChild("nested");
    Panel& inner = nested->addComponent<Panel>();
    inner.setAlpha(0.5f);
    panel.setAlpha(0.5f);
    EXPECT_FLOAT_EQ(inner.finalAlpha(), 0.25f);
}

TEST_F(WidgetTest, AlphaAndColourAreClampedAndChangesAskForARedraw) {
    Sprite& sprite = rootObject->createChild("s")->addComponent<Sprite>();
    engine.setDrawCallback([] {});
    // Spends the redraw caused by building the scene, so the count taken next is a steady
    // baseline.
    engine.frame();
    const auto draws = engine.drawCount();
    // Clamped to 1, which the sprite already has. The comparison must use the clamped value, or
    // this call would ask for a redraw.
    sprite.setAlpha(1.5f);
    EXPECT_FLOAT_EQ(sprite.alpha(), 1.0f);
    engine.frame();
    EXPECT_EQ(engine.drawCount(), draws) << "no change, no redraw";
    sprite.setAlpha(-2);
    EXPECT_FLOAT_EQ(sprite.alpha(), 0.0f);
    engine.frame();
    EXPECT_EQ(engine.drawCount(), draws + 1);
}

TEST_F(WidgetTest, RectanglesFollowPivotTransformAndCamera) {
    struct Case {
        Pivot pivot;
        Rect local;
    };
    // Rectangles are xMin, yMin, xMax, yMax around the object's origin, with y running up. A
    // top-left pivot therefore puts the 100 by 40 sprite at y -40 to 0.
    const Case cases[] = {
        {Pivot::Center, {-50, -20, 50, 20}},   {Pivot::TopLeft, {0, -40, 100, 0}},
        {Pivot::BottomRight, {-100, 0, 0, 40}}, {Pivot::Left, {0, -20, 100, 20}},
        {Pivot::Top, {-50, -40, 50, 0}},
    };
    GameObject* object = rootObject->createChild("bar");
    object->transform().setLocalPosition({100, 50, 0});
    Sprite& sprite = object->addComponent<Sprite>();
    sprite.setSize(100, 40);
    for (const Case& c : cases) {
        sprite.setPivot(c.pivot);
        EXPECT_EQ(sprite.localRect(), c.local) << static_cast<int>(c.pivot);
    }
    sprite.setPivot(Pivot::Center);
    // One UI unit is one screen pixel here; the screen's y runs down.
    const Rect screen = sprite.screenRect(*camera);
    EXPECT_NEAR(screen.xMin, 690, 1e-3);
    EXPECT_NEAR(screen.xMax, 790, 1e-3);
    EXPECT_NEAR(screen.yMin, 290, 1e-3);
    EXPECT_NEAR(screen.yMax, 330, 1e-3);
}

TEST_F(WidgetTest, PanelsOffsetDepthAndIntersectTheirClips) {
    GameObject* outer = rootObject->createChild("outer");
    Panel& outerPanel = outer->addComponent<Panel>();
    outerPanel.setDepthOffset(100);
    outerPanel.setClipping(Clipping::Hard);
    outerPanel.setClipRange({0, 0}, {200, 200});
    GameObject* inner = outer->createChild("inner");
    inner->transform().setLocalPosition({100, 0, 0});
    Panel& innerPanel = inner->addComponent<Panel>();
    innerPanel.setDepthOffset(10);
    innerPanel.setClipping(Clipping::Soft);
    innerPanel.setClipRange({0, 0}, {100, 100});
    Sprite& sprite = inner->createChild("s")->addComponent<Sprite>();
    sprite.setDepth(3);

    // Offsets of nested panels add up with the widget's own depth: 100 + 10 + 3.
    EXPECT_EQ(sprite.drawDepth(), 113);
    // On screen the outer clip spans x 540 to 740 and y 260 to 460, the inner one x 690 to 790 and
    // y 310 to 410. Their overlap takes its right edge from the outer clip and the other three
    // from the inner one.
    const auto clip = sprite.screenClip(*camera);
    ASSERT_TRUE(clip.has_value());
    EXPECT_NEAR(clip->xMin, 690, 1e-3);
    EXPECT_NEAR(clip->xMax, 740, 1e-3) << "the inner clip is cut by the outer one";
    EXPECT_NEAR(clip->yMin, 310, 1e-3);
    EXPECT_NEAR(clip->yMax, 410, 1e-3);

    // Both have to be switched off, since either one alone would still clip the sprite.
    outerPanel.setClipping(Clipping::None);
    innerPanel.setClipping(Clipping::None);
    EXPECT_FALSE(sprite.worldClip().has_value());
}

}  // namespace

/*
 * Drags and scrolls a clipped column of plates and checks the offset, the window and which plate a
 * point hits. The view moves its own object to scroll and shifts the clip centre the opposite way,
 * so the content moves while the window stays in place.
 */
#include "engine/toolkit/ScrollView.h"

#include "engine/toolkit/Panel.h"
#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Clipping;
using engine::ui::DragScrollView;
using engine::ui::Panel;
using engine::ui::ScrollView;

// A window 100 high over a column of five plates 60 high (300 in all), whose top
// sits at the window's top edge: it can scroll up by 200 and no further.
class ScrollViewTest : public toolkit_test::ToolkitFixture {
protected:
    ScrollViewTest() {
        viewObject = rootObject->createChild("clubEvents");
        Panel& panel = viewObject->addComponent<Panel>();
        panel.setClipping(Clipping::Hard);
        panel.setClipRange({0, 0}, {100, 100});
        view = &viewObject->addComponent<ScrollView>();
        // Only the vertical part of a drag counts.
        view->dragScale = {0, 1, 0};
        for (int i = 0; i < 5; ++i) {
            // The centres are 20, -40, -100, -160 and -220. Plate 0 reaches up to 20 + 30 = 50,
            // the top edge of the window.
            GameObject* plate = addButton("plate" + std::to_string(i), 0, 20 - 60.0f * i, 100, 60, 1, viewObject);
            plate->addComponent<DragScrollView>();
        }
        clip = &panel;
    }
    GameObject* viewObject = nullptr;
    ScrollView* view = nullptr;
    Panel* clip = nullptr;
};

TEST_F(ScrollViewTest, DraggingAnItemScrollsTheContentInsideAFixedWindow) {
    EXPECT_EQ(hitName(0, -40), "plate1");
    // Plate 2 spans -70 to -130, while the window ends at -50.
    EXPECT_EQ(hitName(0, -100), "") << "plate 2 lies outside the window";
    down(0, 0);
    move(0, 40);  // up the screen by 40 pixels, past the drag threshold
    up(0, 40);
    EXPECT_NEAR(view->scrollOffset().y, 40, 1e-3);
    EXPECT_NEAR(viewObject->transform().localPosition().y, 40, 1e-3);
    EXPECT_NEAR(clip->clipCentre().y, -40, 1e-3) << "the window stays where it was on screen";
    // Plate 2 has moved up by 40 and spans -30 to -90; before the drag, this point lay on plate 1.
    EXPECT_EQ(hitName(0, -45), "plate2");
    EXPECT_TRUE(std::find(log.begin(), log.end(), "plate0:OnClick") == log.end()) << "a drag is no click";
}

TEST_F(ScrollViewTest, ScrollingStopsAtTheEdgesOfTheContentAndResets) {
    struct Case {
        float offset;
        float expected;
    };
    for (const Case c : {Case{-30, 0}, Case{150, 150}, Case{500, 200}}) {
        // `scroll` adds to the current offset, so each case starts again from zero. 500 stops at
        // 300 - 100 = 200.
        view->resetPosition();
        view->scroll({0, c.offset});
        EXPECT_NEAR(view->scrollOffset().y, c.expected, 1e-3) << c.offset;
    }
    view->scroll({25, 0});
    EXPECT_NEAR(view->scrollOffset().x, 0, 1e-3) << "a vertical view does not move sideways";
    view->resetPosition();
    EXPECT_NEAR(view->scrollOffset().y, 0, 1e-3);
    EXPECT_NEAR(clip->clipCentre().y, 0, 1e-3);
}

}  // namespace

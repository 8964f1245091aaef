/*
 * Checks how sliders and progress bars clamp and snap their value, show it on a foreground sprite
 * and follow the pointer. A value set by code or by touch ends up as the fill amount of a filled
 * sprite or as the size of a plain one.
 */
#include "engine/toolkit/Slider.h"

#include <cmath>
#include <limits>

#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::ui::ProgressBar;
using engine::ui::Slider;
using engine::ui::SliderDirection;
using engine::ui::Sprite;
using engine::ui::SpriteType;

class SliderTest : public toolkit_test::ToolkitFixture {};

TEST_F(SliderTest, ValueIsClampedAndSnappedToSteps) {
    struct Case {
        int steps;
        float input;
        float expected;
    };
    // N steps leave N - 1 intervals, so 5 steps snap to multiples of 0.25: 0.37 / 0.25 = 1.48
    // rounds to 1, giving 0.25, and 0.4 gives 1.6, so 0.5. One step has no interval and does not
    // snap. NaN becomes 0.
    const Case cases[] = {
        {0, 0.37f, 0.37f}, {0, -0.5f, 0.0f}, {0, 3.0f, 1.0f},
        {0, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {5, 0.37f, 0.25f}, {5, 0.4f, 0.5f}, {5, 0.1f, 0.0f},  {5, 0.9f, 1.0f}, {2, 0.49f, 0.0f}, {1, 0.37f, 0.37f},
    };
    Slider& slider = rootObject->createChild("slider")->addComponent<Slider>();
    for (const Case& c : cases) {
        slider.setNumberOfSteps(c.steps);
        slider.setValue(c.input);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.steps << " steps, " << c.input;
    }
}

TEST_F(SliderTest, FilledForegroundTakesTheValueAsFillAndOthersAreResized) {
    GameObject* bar = rootObject->createChild("expBar");
    ProgressBar& progress = bar->addComponent<ProgressBar>();
    Sprite& fill = bar->createChild("fill")->addComponent<Sprite>();
    fill.setType(SpriteType::Filled);
    progress.setForeground(&fill);
    std::vector<float> heard;
    progress.onChange.push_back([&](float v) { heard.push_back(v); });
    progress.setValue(0.25f);
    // Setting the same value again must not notify, so one entry is heard.
    progress.setValue(0.25f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f}));

    Sprite& plain = rootObject->createChild("plain")->addComponent<Sprite>();
    plain.setSize(200, 20);
    Slider& slider = plain.gameObject().addComponent<Slider>();
    slider.setForeground(&plain);
    slider.setValue(0.5f);
    EXPECT_FLOAT_EQ(plain.width(), 100);
    EXPECT_FLOAT_EQ(plain.height(), 20);
    // The new direction works from the full size of 200 x 20: the width returns to 200 and the
    // height becomes 20 x 0.5 = 10.
    slider.setDirection(SliderDirection::BottomToTop);
    EXPECT_FLOAT_EQ(plain.width(), 200);
    EXPECT_FLOAT_EQ(plain.height(), 10);
}

TEST_F(SliderTest, InteractiveSliderFollowsThePointerAndAProgressBarDoesNot) {
    GameObject* object = addButton("volume", 0, 0, 200, 20, 1);
    Sprite& track = *object->getComponent<Sprite>();
    // With this pivot the track runs from x = 0 to 200, so the collider is fitted again and 50 /
    // 200 gives 0.25.
    track.setPivot(engine::ui::Pivot::Left);
    object->getComponent<engine::ui::BoxCollider>()->fitToWidget();
    Slider& slider = object->addComponent<Slider>();
    slider.setForeground(&track);
    down(50, 0);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3);
    // The track is its own foreground and shrank to 50, yet 150 still gives 0.75: the pointer is
    // measured against the full width.
    move(150, 0);
    EXPECT_NEAR(slider.value(), 0.75f, 1e-3);
    move(400, 0);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    up(400, 0);

    slider.setInteractive(false);
    // Would set 0.1 if the slider still listened.
    tap(20, 0);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

}  // namespace

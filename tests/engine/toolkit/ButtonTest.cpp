/*
 * Drives one button with simulated touches and direct calls, then checks its state, the colour and
 * sprite name of its target, and its click and press handlers. The fixture builds the button at
 * the origin and its handlers feed `clicks` and `presses`, which start empty for each test.
 * Results are read straight after each touch, with no frame run in between.
 */
#include "engine/toolkit/Button.h"

#include "ToolkitFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::Button;
using engine::ui::ButtonState;
using engine::ui::Sprite;
using Log = std::vector<std::string>;

class ButtonTest : public toolkit_test::ToolkitFixture {
protected:
    ButtonTest() {
        object = addButton("deal", 0, 0, 100, 100, 1);
        sprite = object->getComponent<Sprite>();
        // Must come before the Button is added: no call sets the Normal colour, yet the first test
        // expects it to equal this one.
        sprite->setColor(authored);
        button = &object->addComponent<Button>();
        button->setStateColor(ButtonState::Pressed, pressed);
        button->setStateColor(ButtonState::Disabled, disabled);
        button->onClick.push_back([this] { ++clicks; });
        button->onPress.push_back([this](bool down) { presses.push_back(down); });
    }

    const Color authored{0.2f, 0.6f, 0.2f, 1};
    const Color pressed{0.1f, 0.3f, 0.1f, 1};
    const Color disabled{0.5f, 0.5f, 0.5f, 0.5f};
    GameObject* object = nullptr;
    Sprite* sprite = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<bool> presses;
};

TEST_F(ButtonTest, TintsItsTargetByStateAndStartsFromTheAuthoredColour) {
    EXPECT_EQ(button->stateColor(ButtonState::Normal), authored);
    EXPECT_EQ(sprite->color(), authored);
    down(0, 0);
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    EXPECT_EQ(sprite->color(), pressed);
    up(0, 0);
    EXPECT_EQ(sprite->color(), authored);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

TEST_F(ButtonTest, DisabledButtonIgnoresTapsForEveryHandlerAndShowsTheDisabledColour) {
    button->setIsEnabled(false);
    EXPECT_EQ(button->state(), ButtonState::Disabled);
    EXPECT_EQ(sprite->color(), disabled);
    tap(0, 0);
    // Calls the button directly as well, so the disabled state has to hold outside the touch path
    // too.
    button->click();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(log.empty()) << "other components of the object hear nothing either";
    EXPECT_EQ(hitName(0, 0), "deal") << "it still covers what lies below it";

    button->setIsEnabled(true);
    EXPECT_EQ(sprite->color(), authored);
    tap(0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisablingWhilePressedDropsThePressedLook) {
    down(0, 0);
    button->setIsEnabled(false);
    // The release arrives while the button is disabled, so it must neither click nor leave a
    // Pressed state for the next enable to bring back.
    up(0, 0);
    button->setIsEnabled(true);
    EXPECT_EQ(button->state(), ButtonState::Normal);
    EXPECT_EQ(sprite->color(), authored);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SwapsTheTargetSpriteByState) {
    sprite->setSpriteName("button_up");
    button->setStateSprite(ButtonState::Normal, "button_up");
    button->setStateSprite(ButtonState::Pressed, "button_down");
    down(0, 0);
    EXPECT_EQ(sprite->spriteName(), "button_down");
    up(0, 0);
    EXPECT_EQ(sprite->spriteName(), "button_up");
}

TEST_F(ButtonTest, AClickHandlerMayRemoveHandlersWhileTheyRun) {
    // The list now holds the fixture's counter, this clear and a second counter. The first tap
    // must still run all three, giving 2, and the second tap finds no handlers.
    button->onClick.push_back([this] { button->onClick.clear(); });
    button->onClick.push_back([this] { ++clicks; });
    tap(0, 0);
    EXPECT_EQ(clicks, 2);
    tap(0, 0);
    EXPECT_EQ(clicks, 2);
}

}  // namespace

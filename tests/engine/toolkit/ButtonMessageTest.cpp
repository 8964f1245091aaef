// Wiring a touch area to what it does: a named message that reaches no handler
// is reported once with its sender, and typed actions run on tap, press and release.
#include "engine/toolkit/ButtonMessage.h"

#include "ToolkitFixture.h"
#include "base/Log.h"
#include "engine/toolkit/TouchAction.h"

namespace {

using engine::GameObject;
using engine::ui::ButtonMessage;
using engine::ui::TouchAction;

class Receiver : public engine::Component {
public:
    int heard = 0;
    // Built on top of the base class's table, so messages handled there stay available beside the
    // one added here.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<Receiver>(Component::messages(),
                                                  [](auto& t) { t.handle("dealButtonPressed", &Receiver::deal); });
    }
    void deal() { ++heard; }
};

// Counts lines, not occurrences, and ignores levels other than Error, so a report logged as a mere
// warning would not be found.
std::size_t errorsMentioning(const base::LogCapture& log, const std::string& text) {
    std::size_t n = 0;
    for (const base::LogLine& line : log.lines())
        if (line.level == base::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
    return n;
}

TEST(ButtonMessageTest, AMessageNobodyHandlesIsReportedOnceWithItsSender) {
    struct Case {
        const char* name;
        const char* message;
        bool targetActive;
        bool targetGone;
        const char* reported;  // empty: nothing is logged
    };
    // The second name is one letter short of the registered one. The other failing cases use the
    // right name but a target that cannot receive it, and each has its own wording in the report.
    const Case cases[] = {
        {"handled", "dealButtonPressed", true, false, ""},
        {"no handler of that name", "dealButonPressed", true, false, "where nothing handles it"},
        {"inactive target", "dealButtonPressed", false, false, "which is inactive"},
        {"target destroyed", "dealButtonPressed", true, true, "a target that is gone"},
    };
    for (const Case& c : cases) {
        // Log and scene are new for each case, so a sender that has already reported once does not
        // affect the next.
        base::LogCapture log;
        toolkit_test::UIScene scene;
        GameObject* table = scene.engine.createObject("Table");
        auto& receiver = table->addComponent<Receiver>();
        GameObject* button = scene.addButton("DealButton", 0, 0, 100, 60, 1);
        auto& message = button->addComponent<ButtonMessage>();
        message.setTarget(table);
        message.functionName = c.message;
        table->setActive(c.targetActive);
        if (c.targetGone) {
            GameObject::destroy(table);
            // The destroyed table is gone after this frame, and receiver with it. The reference
            // must not be read from here on, which is why the count below is skipped for this
            // case.
            scene.engine.frame();
        }
        // Three taps tell the two rules apart: a handled message arrives three times, an unhandled
        // one is reported once.
        for (int tap = 0; tap < 3; ++tap) scene.tap(0, 0);
        const bool handled = std::string(c.reported).empty();
        if (!c.targetGone) {
            EXPECT_EQ(receiver.heard, handled ? 3 : 0) << c.name;
        }
        EXPECT_EQ(errorsMentioning(log, "ButtonMessage :: " + button->path() + " sent " + c.message),
                  handled ? 0u : 1u)
            << c.name;
        if (!handled) {
            EXPECT_EQ(errorsMentioning(log, c.reported), 1u) << c.name;
        }
    }
}

TEST(ButtonMessageTest, EachNameThatReachesNobodyIsReportedOnce) {
    base::LogCapture log;
    toolkit_test::UIScene scene;
    GameObject* table = scene.engine.createObject("Table");
    table->addComponent<Receiver>();
    auto& message = scene.addButton("DealButton", 0, 0, 100, 60, 1)->addComponent<ButtonMessage>();
    message.setTarget(table);
    // Returning to rebetClicked after a handled name must not report it again, so remembering just
    // the last name sent would not do. betAllPressed is new and gets its own report.
    for (const char* name : {"rebetClicked", "rebetClicked", "dealButtonPressed", "rebetClicked", "betAllPressed"}) {
        message.functionName = name;
        message.send();
    }
    // Retargeted between a name nobody handles and a handled one, then to a second unhandled one.
    EXPECT_EQ(errorsMentioning(log, " sent rebetClicked to "), 1u);
    EXPECT_EQ(errorsMentioning(log, " sent betAllPressed to "), 1u);
    EXPECT_EQ(errorsMentioning(log, " sent dealButtonPressed to "), 0u);
}

class TouchActionTest : public toolkit_test::ToolkitFixture {};

TEST_F(TouchActionTest, RunsItsActionsOnTapPressAndRelease) {
    GameObject* spot = addButton("SpotBanker", 0, 0, 100, 60, 1);
    auto& touch = spot->addComponent<TouchAction>();
    std::vector<std::string> done;
    touch.onTap = [&] { done.push_back("tap"); };
    touch.onPress = [&] { done.push_back("press"); };
    touch.onRelease = [&] { done.push_back("release"); };
    tap(0, 0);
    // The release is heard before the tap, since a tap is known only once the touch has ended on
    // the spot.
    EXPECT_EQ(done, (std::vector<std::string>{"press", "release", "tap"}));
    // A press that ends away from the spot is released there but is no tap.
    done.clear();
    // The spot is 100 wide and reaches from -50 to 50, so x = 300 lies well outside it.
    down(0, 0);
    up(300, 0);
    EXPECT_EQ(done, (std::vector<std::string>{"press", "release"}));
    // Switched off, it does nothing.
    done.clear();
    touch.setEnabled(false);
    tap(0, 0);
    EXPECT_TRUE(done.empty());
}

}  // namespace

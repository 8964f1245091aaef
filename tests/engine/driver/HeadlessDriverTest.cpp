/*
 * Sends text commands to the headless driver and checks the JSON answers together with their
 * effect on a small UI scene. Most tests hand single lines to execute through ask; two feed a
 * whole session to run and read back one answer per line. Pointer commands pass through the
 * scene's input, which writes what each object received to a shared log, while clicks and pauses
 * are recorded in the fixture. Time moves when a command runs frames, so the expected times count
 * those frames, including the one run by the fixture's constructor.
 */
#include "engine/driver/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/ToolkitFixture.h"

using engine::GameObject;
using engine::HeadlessDriver;
using nlohmann::json;

namespace {

class PauseLog : public engine::Component {
public:
    std::vector<bool> heard;

protected:
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

// A 1280 by 720 UI scene (UI point (x, y) at screen (640 + x, 360 - y)): a
// deal button with its label, a store button under a click blocker, a drag
// source and a drop target, an inactive object and one without a collider.
struct HeadlessDriverTest : ::testing::Test, toolkit_test::UIScene {
    engine::ScopedPrefs prefs;
    HeadlessDriver driver{engine};
    int dealClicks = 0;
    PauseLog* pauses = nullptr;

    // Builds the scene and runs one frame, which puts the clock at 1/60 s before the first
    // command.
    HeadlessDriverTest() {
        GameObject* deal = addButton("Deal", 0, 0, 100, 100, 10);
        deal->addComponent<engine::ui::Button>().onClick.push_back([this] { ++dealClicks; });
        deal->createChild("DealLabel")->addComponent<engine::ui::Label>().setText("DEAL");

        addButton("Store", 300, 0, 100, 100, 10);
        // Centred on Store and twice as wide and high, so it covers that button completely. The
        // depth override on its collider is what brings it in front, and a tap aimed at Store
        // lands here.
        GameObject* blocker = addButton("Blocker", 300, 0, 200, 200, 1);
        blocker->getComponent<engine::ui::BoxCollider>()->setDepthOverride(1000);

        addButton("Source", -300, 0, 80, 80, 10);
        addButton("Target", -300, 200, 80, 80, 10);
        addButton("Hidden", 0, 200, 50, 50, 10)->setActive(false);
        rootObject->createChild("Plain")->addComponent<engine::ui::Label>().setText("plain text");
        pauses = &rootObject->addComponent<PauseLog>();
        engine.frame();
    }

    json ask(const std::string& line) { return driver.execute(line); }
    // Picks the log lines of one object and cuts off its name and the colon:
    // "Blocker:OnPress:true" becomes "OnPress:true". The colon is part of the match, so an object
    // whose name merely starts the same way is left out.
    std::vector<std::string> received(const std::string& name) const {
        std::vector<std::string> lines;
        for (const std::string& l : log)
            if (l.rfind(name + ":", 0) == 0) lines.push_back(l.substr(name.size() + 1));
        return lines;
    }
};

}  // namespace

TEST_F(HeadlessDriverTest, EveryLineGetsOneJsonAnswerAndASessionSurvivesBadCommands) {
    // Holds a blank line, an unknown command, a line ending in a carriage return, a bad number and
    // a command after quit. The carriage return must be dropped, or the bare advance would not be
    // recognised and would not get its argument error.
    std::istringstream in("advance 1\n\nfly away\nadvance\r\ntap Deal\nadvance nope\nquit\nadvance 5\n");
    std::ostringstream out;
    EXPECT_EQ(driver.run(in, out), 0);

    std::vector<json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    ASSERT_EQ(answers.size(), 6u);  // blank lines are skipped; nothing after quit is read
    EXPECT_EQ(answers[0]["ok"], true);
    // The 1/60 is the frame run by the fixture's constructor.
    EXPECT_NEAR(answers[0]["time"].get<double>(), 1 + 1.0 / 60, 1e-6);
    EXPECT_EQ(answers[1], json({{"ok", false}, {"error", "unknown command: fly"}}));
    EXPECT_EQ(answers[2], json({{"ok", false}, {"error", "advance takes 1 argument"}}));
    EXPECT_EQ(answers[3]["object"], "Deal");
    EXPECT_EQ(answers[4]["ok"], false);
    EXPECT_EQ(answers[5], json({{"ok", true}}));
    EXPECT_TRUE(driver.quitRequested());
    EXPECT_TRUE(engine.quitRequested());
    // Three frames beyond the full second: one from the constructor and two from the tap.
    EXPECT_NEAR(engine.clock().time(), 1 + 3.0 / 60, 1e-6);  // the advance after quit never ran
}

TEST_F(HeadlessDriverTest, TimeMovesOnlyWhenACommandRunsFrames) {
    const double start = engine.clock().time();
    // Commands that merely look something up must not run a frame, so the time is compared for
    // exact equality.
    ask("find Deal");
    ask("pref x");
    EXPECT_EQ(engine.clock().time(), start);
    const json answer = ask("advance 0.5");
    EXPECT_NEAR(answer["time"].get<double>(), start + 0.5, 1e-6);
    // A negative, huge or undefined number, a unit after the number and a second argument are
    // refused before a frame runs, as the unchanged time below shows.
    for (const char* bad : {"advance -1", "advance 1e9", "advance nan", "advance 2s", "advance 1 2"})
        EXPECT_EQ(ask(bad)["ok"], false) << bad;
    EXPECT_NEAR(engine.clock().time(), start + 0.5, 1e-6);
}

TEST_F(HeadlessDriverTest, TapsGoThroughTheInputRouterSoABlockerCatchesThem) {
    json answer = ask("tap Deal");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["object"], "Deal");
    EXPECT_EQ(dealClicks, 1);

    // The answer names the object that caught the tap, not the one that was asked for, so a script
    // can tell that something was in the way.
    answer = ask("tap Store");
    EXPECT_EQ(answer["object"], "Blocker");
    EXPECT_TRUE(received("Store").empty());
    EXPECT_EQ(received("Blocker"), (std::vector<std::string>{"OnPress:true", "OnPress:false", "OnClick"}));

    // Screen point (640, 360) is UI point (0, 0), the centre of Deal.
    answer = ask("tap_at 640 360");
    EXPECT_EQ(answer["object"], "Deal");
    EXPECT_EQ(dealClicks, 2);
    // A tap on empty screen is not an error; the object in the answer is null.
    answer = ask("tap_at 5 5");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["object"], nullptr);
}

TEST_F(HeadlessDriverTest, TapsOnWhatCannotBeTappedAnswerAnError) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {"tap Missing", "no object named Missing"},
        {"tap Hidden", "Hidden is inactive"},
        {"tap Plain", "Plain has no enabled collider on screen"},
        {"tap", "tap takes 1 argument"},
        {"tap_at 10", "tap_at takes 2 arguments"},
        {"tap_at 10 y", "tap_at takes two numbers"},
        {"drag Source Missing", "no object named Missing"},
        {"drag_at 1 2 3 x", "drag_at takes four numbers"},
        {"tap \"Deal", "unterminated quote"},
    };
    // The whole answer is compared, so the wording of the errors is part of what the driver
    // promises.
    for (const Case& c : cases) EXPECT_EQ(ask(c.command), json({{"ok", false}, {"error", c.error}})) << c.command;
    EXPECT_EQ(dealClicks, 0);
    // A refused command must send no input at all. For "drag Source Missing" that means both names
    // are looked up before Source is pressed.
    EXPECT_TRUE(log.empty());
}

TEST_F(HeadlessDriverTest, DragPressesMovesOverFramesAndReleasesOverTheSecondObject) {
    const json answer = ask("drag Source Target");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["from"], "Source");
    EXPECT_EQ(answer["to"], "Target");
    const auto source = received("Source");
    ASSERT_GE(source.size(), 4u);
    EXPECT_EQ(source.front(), "OnPress:true");
    EXPECT_EQ(std::count(source.begin(), source.end(), "OnDragStart"), 1);
    // The colon keeps OnDragStart and OnDragEnd out of the count.
    EXPECT_GT(std::count_if(source.begin(), source.end(), [](const std::string& s) { return s.rfind("OnDrag:", 0) == 0; }),
              1);  // moved over several frames
    EXPECT_EQ(source.back(), "OnDragEnd");
    EXPECT_EQ(received("Target"), std::vector<std::string>{"OnDrop:Source"});

    // The same in screen pixels: source centre (340, 360) to target centre (340, 160).
    log.clear();
    // The log was emptied first, so the single drop found here belongs to this drag and not to the
    // one by name.
    ask("drag_at 340 360 340 160");
    EXPECT_EQ(received("Target"), std::vector<std::string>{"OnDrop:Source"});
}

TEST_F(HeadlessDriverTest, FindReportsActivityScreenRectangleAndLabelTexts) {
    // Deal is centred at (640, 360) and 100 pixels wide and high, so its corner is at 640 - 50 =
    // 590 and 360 - 50 = 310. The label text comes from its child, DealLabel.
    EXPECT_EQ(ask("find Deal"), json({{"ok", true},
                                      {"name", "Deal"},
                                      {"active", true},
                                      {"rect", {{"x", 590}, {"y", 310}, {"width", 100}, {"height", 100}}},
                                      {"labels", {"DEAL"}}}));
    // An inactive object can still be found, although a tap on it is refused.
    const json hidden = ask("find Hidden");
    EXPECT_EQ(hidden["active"], false);
    const json plain = ask("find \"UIRoot/Plain\"");
    EXPECT_EQ(plain["labels"], json({"plain text"}));
    EXPECT_EQ(plain["rect"]["width"], 100);  // a widget without a collider: its own rectangle
    EXPECT_EQ(ask("find Nothing"), json({{"ok", false}, {"error", "no object named Nothing"}}));
}

TEST_F(HeadlessDriverTest, PrefAnswersTheStoredValueWithItsTypeOrNull) {
    engine::Prefs::setInt("AppOpenLaunch", 1);
    engine::Prefs::setFloat("volume", 0.5f);
    engine::Prefs::setString("player name", "Ann");
    EXPECT_EQ(ask("pref AppOpenLaunch"), json({{"ok", true}, {"key", "AppOpenLaunch"}, {"value", 1}}));
    // One half is exact in both float and double, so the values can be compared directly; 0.1f
    // would not equal 0.1.
    EXPECT_EQ(ask("pref volume")["value"], 0.5);
    EXPECT_EQ(ask("pref \"player name\"")["value"], "Ann");
    // A key that is not stored gives null, which keeps it apart from a stored zero or empty
    // string.
    EXPECT_EQ(ask("pref missing")["value"], nullptr);
}

TEST_F(HeadlessDriverTest, TheWallClockIsSetAdvancedAndMovesWithGameTime) {
    // The offset changes just the local form of the answer: 09:30 UTC is shown as 11:30 with
    // +02:00.
    engine.wallClock().setLocalOffset(base::TimeSpan::fromHours(2));
    json answer = ask("clock set 2024-05-17T09:30:00Z");
    EXPECT_EQ(answer, json({{"ok", true},
                            {"utc", "2024-05-17T09:30:00.0000000Z"},
                            {"local", "2024-05-17T11:30:00.0000000+02:00"}}));
    answer = ask("clock advance 3600");
    EXPECT_EQ(answer["utc"], "2024-05-17T10:30:00.0000000Z");
    // Sixty seconds of game time also move the wall clock, from 10:30 to 10:31, without a rounding
    // error in the printed fraction.
    ask("advance 60");
    EXPECT_EQ(engine.wallClock().utcNow().toRoundTripString(), "2024-05-17T10:31:00.0000000Z");
    // Refused clock commands leave the time as it was, which the line after the loop confirms.
    for (const char* bad : {"clock set tomorrow", "clock advance x", "clock", "clock stop 1"})
        EXPECT_EQ(ask(bad)["ok"], false) << bad;
    EXPECT_EQ(engine.wallClock().utcNow().toRoundTripString(), "2024-05-17T10:31:00.0000000Z");
}

TEST_F(HeadlessDriverTest, PauseAndResumeReachTheComponents) {
    EXPECT_EQ(ask("pause"), json({{"ok", true}, {"paused", true}}));
    EXPECT_EQ(ask("resume"), json({{"ok", true}, {"paused", false}}));
    EXPECT_EQ(pauses->heard, (std::vector<bool>{true, false}));
}

TEST_F(HeadlessDriverTest, StateAndScreenshotsComeFromTheirCallbacks) {
    EXPECT_EQ(ask("state"), json({{"ok", false}, {"error", "no game state registered"}}));
    EXPECT_EQ(ask("screenshot shot.png"), json({{"ok", false}, {"error", "no renderer to take screenshots"}}));

    driver.setStateCallback([] { return json{{"credits", 5000}}; });
    EXPECT_EQ(ask("state"), json({{"ok", true}, {"state", {{"credits", 5000}}}}));
    // The state has to be a JSON object; an array from the callback is answered with an error.
    driver.setStateCallback([] { return json::array(); });
    EXPECT_EQ(ask("state")["ok"], false);

    std::vector<std::string> shots;
    // The callback returns an error text when it fails and nullopt when the file was written. The
    // names it is given are collected to show which commands got this far.
    driver.setScreenshotCallback([&](const std::string& file) -> std::optional<std::string> {
        shots.push_back(file);
        if (file == "full.png") return "disk full";
        return std::nullopt;
    });
    EXPECT_EQ(ask("screenshot \"out dir/a.png\""), json({{"ok", true}, {"file", "out dir/a.png"}}));
    EXPECT_EQ(ask("screenshot full.png"), json({{"ok", false}, {"error", "screenshot failed: disk full"}}));
    // Refused before the callback is asked, since the name is absent from the list at the end.
    EXPECT_EQ(ask("screenshot preferences.sqlite")["ok"], false);
    // A name that is not UTF-8 would be written under bytes the answer cannot show.
    for (const char* name : {"caf\xe9.png", "\xc0\xaf.png", "\xed\xa0\x80.png", "\xf4\x90\x80\x80.png", "a\xe2\x82.png"})
        EXPECT_EQ(ask(std::string("screenshot ") + name),
                  json({{"ok", false}, {"error", "screenshot takes a file name in UTF-8"}}))
            << name;
    // The same word in valid UTF-8 is accepted and reaches the callback byte for byte.
    EXPECT_EQ(ask("screenshot caf\xc3\xa9.png")["ok"], true);
    EXPECT_EQ(shots, (std::vector<std::string>{"out dir/a.png", "full.png", "caf\xc3\xa9.png"}));
}

TEST_F(HeadlessDriverTest, ResizeTurnsTheScreenAndRefusesSizesOutOfRange) {
    int heard = 0;
    engine.screen().addResizeListener([&](int, int) { ++heard; });
    EXPECT_EQ(ask("resize 720x1280"), json({{"ok", true}, {"width", 720}, {"height", 1280}}));
    EXPECT_EQ(engine.screen().width(), 720);
    EXPECT_EQ(engine.screen().height(), 1280);
    EXPECT_EQ(heard, 1) << "listeners hear of it before the answer";
    // These leave out a part, go just past a limit (63 wide, 8193 high), or use a sign, a third
    // number, an exponent or a space instead of the x. The size set before must survive each of
    // them.
    for (const char* bad : {"resize", "resize 720", "resize 720x", "resize x1280", "resize 63x1280", "resize 720x8193",
                            "resize -720x1280", "resize 720x1280x3", "resize 7e2x1280", "resize 720 1280"})
        EXPECT_EQ(ask(bad)["ok"], false) << bad;
    EXPECT_EQ(engine.screen().width(), 720);
    EXPECT_EQ(engine.screen().height(), 1280);
}

TEST_F(HeadlessDriverTest, QuitSavesThePreferences) {
    engine::Prefs::setInt("Tutorial", 1);
    ask("quit");
    // The value set above must be stored by the time quit has been answered.
    EXPECT_FALSE(engine::Prefs::store().hasUnsavedChanges());
}

TEST(HeadlessDriverSplit, QuotesKeepSpacesInAWord) {
    EXPECT_EQ(HeadlessDriver::split("  tap   \"Default Notification Center\" x "),
              (std::vector<std::string>{"tap", "Default Notification Center", "x"}));
    // Empty quotes still make a word, so a command can be given an empty argument.
    EXPECT_EQ(HeadlessDriver::split("find \"\""), (std::vector<std::string>{"find", ""}));
    // A quote that is not closed gives no words at all, which is how the driver can answer
    // "unterminated quote".
    EXPECT_FALSE(HeadlessDriver::split("find \"a b").has_value());
}

TEST_F(HeadlessDriverTest, HostileLinesAreEachAnsweredWithValidJsonAndTheSessionGoesOn) {
    // A stored value can hold broken bytes too, so the answer to pref has to be repaired as well
    // as the echo of a command.
    engine::Prefs::setString("damaged", "caf\xc3 \xff\xfe");
    // Gives the clock cases a known start within the range they are about to leave.
    engine.wallClock().set(base::DateTime(2024, 5, 17, 9, 30, 0, base::DateTimeKind::Utc));
    struct Case {
        std::string line;
        bool ok;
        const char* contains;  // in the answer's text
    };
    // Broken bytes come back as the replacement character, written \xef\xbf\xbd in UTF-8, so the
    // answer stays valid JSON. Advancing the clock past either end stops at the limit: 1e12
    // seconds is over 31,000 years, so 2024 becomes the end of 9999-12-30. Setting a time outside
    // the range is refused instead. The long tap is four bytes over the limit because of "tap ".
    // The last advance shows that the session still works.
    const std::vector<Case> cases = {
        {"tap \xff", false, "no object named \xef\xbf\xbd"},
        {"find \"\xc3\"", false, "no object named \xef\xbf\xbd"},
        {"\xfe\xfe", false, "unknown command: \xef\xbf\xbd\xef\xbf\xbd"},
        {"pref damaged", true, "caf\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd"},
        {"pref \xc0\xaf", true, "\"value\":null"},
        {"tap " + std::string(HeadlessDriver::MAX_LINE_BYTES, 'x'), false, "line longer than 65536 bytes"},
        {"clock advance 1e12", true, "\"utc\":\"9999-12-30T23:59:59.9999999Z\""},
        {"clock advance -1e300", true, "\"utc\":\"0001-01-16T00:00:00.0000000Z\""},
        {"clock set 0001-01-15T00:00:00Z", false, "from 0001-01-16T00:00:00Z to 9999-12-30T23:59:59Z"},
        {"clock set 9999-12-31T00:00:00Z", false, "from 0001-01-16T00:00:00Z to 9999-12-30T23:59:59Z"},
        {"advance 0.1", true, "\"time\""},
    };
    std::string input;
    for (const Case& c : cases) input += c.line + "\n";
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(driver.run(in, out), 0);

    std::istringstream lines(out.str());
    std::vector<std::string> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(line);
    // Answers are matched to cases by position, so the loop makes sense only if the counts agree.
    ASSERT_EQ(answers.size(), cases.size()) << out.str();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // One case is longer than 65536 bytes, so failure messages show just its beginning.
        const std::string shown = cases[i].line.substr(0, 40);
        // With exceptions turned off, invalid JSON gives a discarded value, and the test can
        // report the case and its answer instead of ending in a parse error.
        const json parsed = json::parse(answers[i], nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << shown << ": " << answers[i];
        EXPECT_EQ(parsed["ok"], cases[i].ok) << shown << ": " << answers[i];
        EXPECT_NE(answers[i].find(cases[i].contains), std::string::npos) << shown << ": " << answers[i];
    }
    EXPECT_FALSE(driver.quitRequested());
}

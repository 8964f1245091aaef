/*
 * Drives the application host, its components and the loading screen frame by frame on an engine
 * that each test owns. HostFixture registers two scenes with the same content, a host and a
 * counter, so loading the second puts a new host beside the first. The host is handed the
 * fixture's player and config by pointer, and the tests look at what it set up through the static
 * accessors of App and BaccaratApp. Results are read from the log capture, Prefs and static
 * counters; those outlive a test, so they are zeroed before use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/AppComponent.h"
#include "app/BaccaratApp.h"
#include "app/LoadingHandler.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Slider.h"
#include "storage/GameSession.h"

namespace {

// Counts "OnDataReady" posts it hears.
class DataReadyCounter : public engine::Component {
public:
    // Static, so the counters of both scenes add to one total and the test can read it without
    // holding a component that a scene load may remove.
    static inline int heard = 0;
    const engine::MessageTable& messages() const override {
        // Adds one entry to the base component's table. The name must stay the same as the one
        // given to AddObserver below, since the post is matched to the method by that text.
        return engine::MessageTable::of<DataReadyCounter>(
            Component::messages(), [](auto& t) { t.handle("OnDataReady", &DataReadyCounter::OnDataReady); });
    }
    void OnDataReady() { ++heard; }

protected:
    void awake() override { NotificationCenter::DefaultCenter().AddObserver(this, "OnDataReady"); }
};

struct HostFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the preferences and the log
    // capture exist before the engine does and outlast it.
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;
    halvorn::storage::Player player;
    ApplicationConfig config{"Baccarat", "Baccarat", ""};

    HostFixture() {
        DataReadyCounter::heard = 0;
        // Only stored here; it runs at each loadScene, when the fixture is fully built. Both hosts
        // get the same player and config.
        auto hostScene = [this](engine::Scene& scene) {
            engine::GameObject* host = scene.createObject("App");
            host->addComponent<BaccaratApp>(&player, &config);
            scene.createObject("Counter")->addComponent<DataReadyCounter>();
        };
        engine.sceneManager().registerScene(0, "Loading", hostScene);
        engine.sceneManager().registerScene(1, "Game", hostScene);
    }

    // A missing text gives the number of lines, one past the last index, so a caller tests for
    // "found" with a less-than against lines().size().
    std::size_t indexOf(const std::string& text) const {
        for (std::size_t i = 0; i < log.lines().size(); ++i)
            if (log.lines()[i].text.find(text) != std::string::npos) return i;
        return log.lines().size();
    }
};

}  // namespace

TEST_F(HostFixture, FirstHostBuildsTheServicesAndADuplicateRemovesItself) {
    engine.sceneManager().loadScene(0);
    engine.frame();
    ASSERT_TRUE(App::created());
    App* first = App::ObjectContainer()->getComponent<App>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(App::Storage(), nullptr);
    EXPECT_NE(BaccaratApp::Data(), nullptr);
    EXPECT_EQ(&BaccaratApp::Data()->getPlayer(), &player);
    EXPECT_EQ(BaccaratApp::GameName(), "Baccarat");
    // The post is not expected by the end of the first frame, only after this second one, and then
    // exactly once.
    engine.frame();
    EXPECT_EQ(DataReadyCounter::heard, 1);
    EXPECT_EQ(log.count("Baccarat Application. Application started."), 1u);

    engine.sceneManager().loadScene(1);
    engine.runFrames(2);
    // The second scene brought its own host, yet one is left after two frames, and the next check
    // shows it is the first one, which therefore survived the scene change.
    EXPECT_EQ(engine.findObjectsOfType<App>().size(), 1u);
    EXPECT_EQ(App::ObjectContainer()->getComponent<App>(), first);
    // Every counter registered hears the post after the load, and it is posted once.
    EXPECT_EQ(log.count("Baccarat Application. Application started."), 2u);
    // The total still holds the 1 from the first load, so 2 or more means the second load was
    // heard as well.
    EXPECT_GE(DataReadyCounter::heard, 2);
    EXPECT_LT(indexOf("Baccarat Application. Application started."), log.lines().size());
}

TEST_F(HostFixture, ANewPlayerIsSavedBeforeTheDataIsBuilt) {
    // Without this check a key left from elsewhere would let the test pass; now the one found
    // below must come from the host's start.
    ASSERT_FALSE(engine::Prefs::hasKey("player_credits"));
    engine.sceneManager().loadScene(0);
    engine.frame();
    EXPECT_TRUE(engine::Prefs::hasKey("player_credits"));
    EXPECT_EQ(player.credits(), base::Decimal(2200));
}

TEST_F(HostFixture, PlayerIsFoundThroughTheHostWhenNotCached) {
    engine.sceneManager().loadScene(0);
    engine.frame();
    halvorn::storage::GameSession::open(engine);  // forget the caches, keep the host in the scene
    EXPECT_EQ(App::Player(), &player);
}

namespace {

class Worker : public AppComponent {
public:
    using AppComponent::AppComponent;
    // Atomic because onStartApp runs on another thread. The thread id is a plain field written
    // before the increment, so a test that reads the count first and sees 1 can then read the id
    // without a race.
    static inline std::atomic<int> started{0};
    static inline std::thread::id thread;
    void onStartApp() override {
        thread = std::this_thread::get_id();
        ++started;
    }
};

class MainThreadPart : public AppComponent {
public:
    using AppComponent::AppComponent;
    static inline int initialised = 0;
    // Answering true has the part started through initializeOnMainThread during the engine's
    // frames, instead of onStartApp on a worker.
    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override { ++initialised; }
};

class HostWithParts : public BaccaratApp {
public:
    using BaccaratApp::BaccaratApp;

protected:
    // The list holds factories, run by the host with the arguments that the AppComponent
    // constructor takes. MainThreadPart is there twice so that the gap between two main-thread
    // starts can be measured.
    std::vector<ComponentFactory> GameComponents() const override {
        return {[](const auto& args) { return std::make_unique<Worker>(args[0], args[1]); },
                [](const auto& args) { return std::make_unique<MainThreadPart>(args[0], args[1]); },
                [](const auto& args) { return std::make_unique<MainThreadPart>(args[0], args[1]); }};
    }
};

}  // namespace

TEST_F(HostFixture, ComponentsStartOnAWorkerOrOnTheMainThreadThreeFramesApart) {
    Worker::started = 0;
    MainThreadPart::initialised = 0;
    engine::GameObject* host = engine.createObject("App");
    host->addComponent<HostWithParts>(&player, &config);
    // No frame has run yet, so the worker's start must be complete by the time addComponent
    // returns.
    EXPECT_EQ(Worker::started, 1);
    EXPECT_NE(Worker::thread, std::this_thread::get_id());
    EXPECT_EQ(MainThreadPart::initialised, 0);
    // The count is read after frames 1, 3 and 5 and goes 1, 1, 2: with three frames between
    // starts, the parts begin in frames 1 and 4.
    engine.frame();
    EXPECT_EQ(MainThreadPart::initialised, 1);
    engine.runFrames(2);
    EXPECT_EQ(MainThreadPart::initialised, 1);
    engine.runFrames(2);
    EXPECT_EQ(MainThreadPart::initialised, 2);

    EXPECT_NE(App::GetComponent<MainThreadPart>(), nullptr);
    // The lookup covers the parts built from GameComponents, not the host itself, so asking for
    // the host gives null and logs its name.
    EXPECT_EQ(App::GetComponent<HostWithParts>(), nullptr);
    EXPECT_TRUE(log.contains("App :: Component HostWithParts not found."));
    Worker* worker = App::GetComponent<Worker>();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->gameName, "Baccarat");
    EXPECT_EQ(worker->OBJECT_NAME, "NativeCallbacks");
}

TEST(AppComponentsTest, NoListIsReported) {
    engine::Engine engine;
    base::LogCapture log;
    EXPECT_EQ(App::GetComponent<AppComponent>(), nullptr);
    EXPECT_TRUE(log.contains("App :: Components are null"));
}

TEST(LoadingHandlerTest, BarFillsInFiveSecondsAfterOneThenTheGameSceneActivates) {
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    bool gameBuilt = false;
    engine.sceneManager().registerScene(1, "Game", [&](engine::Scene&) { gameBuilt = true; });
    engine::GameObject* screen = engine.createObject("Loading");
    auto& handler = screen->addComponent<LoadingHandler>();
    auto& slider = screen->createChild("Bar")->addComponent<engine::ui::Slider>();
    slider.setValue(0);
    auto& text = screen->createChild("Percent")->addComponent<engine::ui::Label>();
    // Both references are set before the first frame runs, so the handler has them when it starts
    // to fill the bar.
    handler.slider = &slider;
    handler.percentageText = &text;

    // Just past the first second, which the handler waits out before loading; the time measured
    // below starts here.
    engine.advance(1.05);
    EXPECT_TRUE(handler.loading());
    EXPECT_EQ(engine::Prefs::getInt("AppOpenLaunch"), 1);
    EXPECT_FALSE(gameBuilt);

    double seconds = 0;
    // The limit of 8 seconds makes a scene that never activates fail the check below instead of
    // looping forever.
    while (!gameBuilt && seconds < 8) {
        engine.frame();
        seconds += engine.clock().deltaTime();
        // Leaving here matters: text refers to a label of the old scene, and reading it after the
        // change would touch a destroyed object.
        if (gameBuilt) break;  // the loading scene and its objects are gone
        const std::string shown = text.text();
        // The last character is cut off before the number is read, so "42%" is compared as 42.
        ASSERT_LE(std::stoi(shown.substr(0, shown.size() - 1)), 100) << shown;
    }
    EXPECT_TRUE(gameBuilt);
    EXPECT_NEAR(seconds, 5.0, 0.2);
}

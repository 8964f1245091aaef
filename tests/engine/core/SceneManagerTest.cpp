/*
 * Checks how scenes are switched: a load is requested by index or name, takes effect when a frame
 * runs, and destroys the old scene's objects before the new scene's builder runs. The fixture's
 * builders and their Marker components write to one shared log, so the order of events can be
 * compared as a list. Background loads are stepped frame by frame to follow their progress and
 * activation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Scene;
using engine::WeakRef;

namespace {

// Without a log pointer a Marker still counts its starts but writes nothing, which keeps the
// persistent host out of the list compared below.
class Marker : public Component {
public:
    explicit Marker(std::vector<std::string>* log = nullptr) : log_(log) {}
    int starts = 0;

protected:
    void start() override {
        ++starts;
        if (log_) log_->push_back(gameObject().name() + ".start");
    }
    void onDestroy() override {
        if (log_) log_->push_back(gameObject().name() + ".onDestroy");
    }

private:
    std::vector<std::string>* log_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        auto& scenes = engine.sceneManager();
        scenes.registerScene(0, "Loading", [this](Scene& s) {
            s.createObject("loadingBar")->addComponent<Marker>(&log);
            log.push_back("built Loading");
        });
        scenes.registerScene(1, "Game", [this](Scene& s) {
            s.createObject("table")->addComponent<Marker>(&log);
            log.push_back("built Game");
        });
    }
    // Declared before engine and so destroyed after it: Markers hold a pointer to this vector,
    // which must stay valid through the engine's teardown.
    std::vector<std::string> log;
    Engine engine;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    engine.sceneManager().loadScene(0);
    EXPECT_EQ(engine.sceneManager().activeScene().name(), "Untitled");
    engine.frame();
    EXPECT_EQ(engine.sceneManager().activeScene().name(), "Loading");
    EXPECT_EQ(engine.sceneManager().activeScene().buildIndex(), 0);

    GameObject* host = engine.createObject("host");
    auto& hostMarker = host->addComponent<Marker>();
    GameObject::dontDestroyOnLoad(host);
    WeakRef<GameObject> bar(engine.findByName("loadingBar"));
    int loadedCalls = 0;
    engine.sceneManager().addSceneLoadedListener([&](Scene& s) {
        ++loadedCalls;
        EXPECT_EQ(s.name(), "Game");
    });
    // Lets loadingBar and host start before the log is cleared, so the list below holds nothing
    // but what the load causes.
    engine.frame();
    log.clear();

    EXPECT_TRUE(engine.sceneManager().loadScene("Game"));
    engine.frame();
    EXPECT_FALSE(bar);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"loadingBar.onDestroy", "built Game"}));
    EXPECT_EQ(engine.findByName("host"), host);
    EXPECT_TRUE(host->isPersistent());
    // Two Markers are alive here, and the single lookup must give the new scene's, not that of the
    // older persistent host.
    EXPECT_EQ(engine.findObjectOfType<Marker>(), engine.findByName("table")->getComponent<Marker>());
    EXPECT_EQ(engine.findObjectsOfType<Marker>().size(), 2u);
    engine.frame();
    // The builder ran in the previous frame, so table starts one frame later; host was already
    // started and must not start again.
    EXPECT_EQ(log.back(), "table.start");
    EXPECT_EQ(hostMarker.starts, 1);
}

TEST_F(SceneManagerTest, UnknownScenesAreLogged) {
    base::LogCapture capture;
    EXPECT_FALSE(engine.sceneManager().loadScene(7));
    EXPECT_FALSE(engine.sceneManager().loadScene("Nowhere"));
    EXPECT_EQ(engine.sceneManager().loadSceneAsync(9), nullptr);
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsActivationUntilAllowed) {
    auto op = engine.sceneManager().loadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    op->setAllowSceneActivation(false);
    bool completed = false;
    op->addCompletedListener([&] { completed = true; });
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        engine.frame();
        progress.push_back(op->progress());
    }
    // Progress reaches 0.9 by the third frame and stays there while activation is held; 1.0 is
    // reported once the scene has switched.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.sceneManager().activeScene().name(), "Untitled");
    op->setAllowSceneActivation(true);
    engine.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.sceneManager().activeScene().name(), "Game");
}

}  // namespace

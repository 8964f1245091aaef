/*
 * Follows objects and components through their life on a real Engine: when each lifecycle call
 * arrives, what activation, re-parenting and destruction do, and how lookups, transforms and
 * redraw requests behave. Recorder appends its tagged calls to the fixture's log, and comparing
 * the whole log makes a missing, extra or misplaced call fail. Waking, enabling and switching off
 * are reported inside the method that causes them, while start, the updates and destruction wait
 * for engine.frame().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::WeakRef;

namespace {

// Writes every lifecycle call, prefixed with its name, into a shared log.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void awake() override { log_.push_back(tag_ + ".awake"); }
    void onEnable() override { log_.push_back(tag_ + ".onEnable"); }
    void start() override { log_.push_back(tag_ + ".start"); }
    void update() override {
        ++updates;
        log_.push_back(tag_ + ".update");
    }
    void lateUpdate() override { log_.push_back(tag_ + ".lateUpdate"); }
    void onDisable() override { log_.push_back(tag_ + ".onDisable"); }
    void onDestroy() override { log_.push_back(tag_ + ".onDestroy"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

// Has no per-frame work at all.
class Plain : public Component {};

class GameObjectTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
};

TEST_F(GameObjectTest, LifecycleRunsAwakeEnableStartBeforeFirstUpdate) {
    GameObject* o = engine.createObject("o");
    o->addComponent<Recorder>(log, "a");
    // Both calls have come before any frame: addComponent() on an active object runs them before
    // it returns.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    engine.frame();
    engine.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate",
                                             "a.update", "a.lateUpdate"}));
}

// Made inside an update: awake at once, but no start or update until the next frame.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& log) : log_(log) {}

protected:
    void update() override {
        // Without the guard the second frame would spawn another object and log it again.
        if (spawned_) return;
        spawned_ = true;
        engine().createObject("late")->addComponent<Recorder>(log_, "late");
        // Logged after addComponent() returns, so its place in the log shows that awake and
        // onEnable ran inside that call.
        log_.push_back("spawned");
    }

private:
    std::vector<std::string>& log_;
    bool spawned_ = false;
};

TEST_F(GameObjectTest, ObjectMadeDuringFrameStartsNextFrame) {
    engine.createObject("s")->addComponent<Spawner>(log);
    engine.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late.awake", "late.onEnable", "spawned"}));
    engine.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late.awake", "late.onEnable", "spawned", "late.start", "late.update",
                                             "late.lateUpdate"}));
}

TEST_F(GameObjectTest, InactiveObjectWakesOnFirstActivationAndGetsNoUpdate) {
    GameObject* parent = engine.createObject("parent");
    // The child made below keeps its own flag on while the parent is off. activeInHierarchy()
    // needs both, and awake waits for that too.
    parent->setActive(false);
    GameObject* child = parent->createChild("child");
    auto& r = child->addComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    engine.runFrames(2);
    EXPECT_EQ(r.updates, 0);
    parent->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.onEnable"}));
    engine.frame();
    EXPECT_EQ(r.updates, 1);
    // Switching off reports onDisable at once, and the frame after it adds no line, so it is still
    // the last one.
    parent->setActive(false);
    engine.frame();
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(log.back(), "c.onDisable");
}

TEST_F(GameObjectTest, DisabledComponentIsAwakeButNotEnabledOrStarted) {
    GameObject* o = engine.createObject("o");
    // The object has to be inactive here: on an active one addComponent() would run onEnable
    // before setEnabled(false) could prevent it.
    o->setActive(false);
    auto& r = o->addComponent<Recorder>(log, "r");
    r.setEnabled(false);
    o->setActive(true);
    engine.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake"}));
    // awake is not repeated; onEnable comes with this call, and the start still owed comes in the
    // next frame.
    r.setEnabled(true);
    engine.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.onEnable", "r.start", "r.update", "r.lateUpdate"}));
}

TEST_F(GameObjectTest, DestroyWaitsForEndOfFrameAndTakesChildren) {
    GameObject* parent = engine.createObject("parent");
    parent->addComponent<Recorder>(log, "p");
    GameObject* child = parent->createChild("child");
    child->addComponent<Recorder>(log, "c");
    engine.frame();
    log.clear();
    // Weak references are taken while the objects live, because the raw pointers must not be used
    // once the frame has deleted what they point to.
    WeakRef<GameObject> parentRef(parent), childRef(child);
    auto* recorder = child->getComponent<Recorder>();
    WeakRef<Recorder> recorderRef(recorder);

    // Marks the object without deleting it, so parent may still be read until the next frame ends.
    GameObject::destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent->isMarkedForDestroy());
    engine.frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(recorderRef.expired());
    // This frame's update still ran, then every onDisable, then every onDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"p.update", "c.update", "p.lateUpdate", "c.lateUpdate", "p.onDisable",
                                             "c.onDisable", "p.onDestroy", "c.onDestroy"}));
    EXPECT_EQ(engine.findByName("parent"), nullptr);
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesTheObject) {
    GameObject* o = engine.createObject("o");
    auto& r = o->addComponent<Recorder>(log, "r");
    o->addComponent<Plain>();
    WeakRef<Recorder> ref(&r);
    GameObject::destroy(&r);
    engine.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_NE(o->getComponent<Plain>(), nullptr);
    engine.frame();  // nothing dangling in the frame lists
}

TEST_F(GameObjectTest, HierarchyLookups) {
    // The tree is a > b > c, with the switched-off hidden beside b; one Plain sits on c and one on
    // hidden. The searches by name and type skip what is inactive unless true is passed, hence the
    // counts of 1 and 2.
    GameObject* a = engine.createObject("a");
    GameObject* b = a->createChild("b");
    GameObject* c = b->createChild("c");
    c->addComponent<Plain>();
    GameObject* hidden = a->createChild("hidden");
    hidden->setActive(false);
    auto& hiddenPlain = hidden->addComponent<Plain>();

    EXPECT_EQ(a->findChild("b/c"), c);
    EXPECT_EQ(a->findChild("b/x"), nullptr);
    // findByName() takes a path from the root or a bare name at a deeper level, while findChild()
    // starts below its own object.
    EXPECT_EQ(engine.findByName("a/b/c"), c);
    EXPECT_EQ(engine.findByName("c"), c);
    EXPECT_EQ(engine.findByName("hidden"), nullptr);
    EXPECT_EQ(engine.findByName("hidden", true), hidden);
    EXPECT_EQ(c->path(), "a/b/c");
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b);

    EXPECT_EQ(a->getComponentInChildren<Plain>(), c->getComponent<Plain>());
    EXPECT_EQ(a->getComponentsInChildren<Plain>().size(), 1u);
    EXPECT_EQ(a->getComponentsInChildren<Plain>(true).size(), 2u);
    // The search begins with the object itself, downwards here and upwards in the next line, so
    // hidden and c find their own component.
    EXPECT_EQ(hidden->getComponentInChildren<Plain>(true), &hiddenPlain);
    EXPECT_EQ(c->getComponentInParent<Plain>(), c->getComponent<Plain>());
    b->addComponent<Recorder>(log, "b");
    EXPECT_EQ(c->getComponentInParent<Recorder>(), b->getComponent<Recorder>());
    EXPECT_EQ(engine.findObjectsOfType<Plain>().size(), 1u);
    EXPECT_EQ(engine.findObjectsOfType<Plain>(true).size(), 2u);
}

TEST_F(GameObjectTest, WorldPositionFollowsParents) {
    GameObject* parent = engine.createObject("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setLocalRotation(90);
    GameObject* child = parent->createChild("child");
    // Scale applies first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and lands at (10, 2).
    child->transform().setLocalPosition({1, 0, 0});
    const engine::Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // Undoes the same steps in reverse: (0, 0) less (10, 0) is (-10, 0), turned back by 90 degrees
    // it is (0, 10), and halved (0, 5).
    child->transform().setPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().y, 5, 1e-5);
}

TEST_F(GameObjectTest, SetParentMovesActivationAndRefusesCycles) {
    GameObject* off = engine.createObject("off");
    off->setActive(false);
    GameObject* o = engine.createObject("o");
    o->transform().setLocalPosition({3, 4, 0});
    o->addComponent<Recorder>(log, "o");
    log.clear();
    // Moving below an inactive parent has the effect of switching the object off, and moving it
    // back to the root undoes that.
    o->setParent(off);
    EXPECT_EQ(log, (std::vector<std::string>{"o.onDisable"}));
    EXPECT_EQ(o->parent(), off);
    o->setParent(nullptr);
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_TRUE(o->activeInHierarchy());

    GameObject* child = o->createChild("child");
    base::LogCapture capture;
    // A child of o cannot become its parent: the call leaves the hierarchy as it was and writes
    // one log line.
    o->setParent(child);
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);

    GameObject* moved = engine.createObject("moved");
    moved->transform().setLocalPosition({1, 1, 0});
    // Passing true keeps the world position, so the local one is worked out anew: with o at (3,
    // 4), x becomes 1 - 3 = -2.
    moved->setParent(o, true);
    EXPECT_NEAR(moved->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(moved->transform().localPosition().x, -2, 1e-5);
}

TEST_F(GameObjectTest, ComponentsWithoutFrameWorkLeaveTheUpdateLists) {
    // The five Plain objects are made before the Recorder, so a slip in dropping them from the
    // lists could show as a lost or doubled update.
    for (int i = 0; i < 5; ++i) engine.createObject("p")->addComponent<Plain>();
    auto& r = engine.createObject("r")->addComponent<Recorder>(log, "r");
    engine.runFrames(3);
    EXPECT_EQ(r.updates, 3);
}

TEST_F(GameObjectTest, RedrawIsRequestedOnlyByVisibleChanges) {
    int draws = 0;
    engine.setDrawCallback([&] { ++draws; });
    engine.frame();
    EXPECT_EQ(draws, 1);  // the first frame always draws
    engine.runFrames(3);
    EXPECT_EQ(draws, 1);
    GameObject* o = engine.createObject("o");
    engine.frame();
    EXPECT_EQ(draws, 2);
    o->transform().setLocalPosition({1, 0, 0});
    engine.frame();
    EXPECT_EQ(draws, 3);
    // Setting the same value again is no change, so no redraw is asked for and the count stays at
    // 3.
    o->transform().setLocalPosition({1, 0, 0});
    engine.frame();
    EXPECT_EQ(draws, 3);
}

}  // namespace

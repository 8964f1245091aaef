/*
 * Runs the notification center inside a real engine: components register under a name, a post
 * looks up the handlers listed in their message tables, and the tests read the result from
 * counters on the components or from the captured log. The fixture creates the engine, starts the
 * log capture and then asks for the default center, so the tests share that order of set-up.
 * Destruction is followed by an engine frame before its effect is checked.
 */
#include <gtest/gtest.h>

#include "app/NotificationCenter.h"
#include "app/OnDataReadySubscriber.h"
#include "base/Log.h"
#include "engine/core/Engine.h"

namespace {

// Counts the notifications it hears; a second listener type on the same
// object shows that every handler of the name is reached.
class Listener : public engine::Component {
public:
    int heard = 0;
    std::string lastSender;
    // Chains to the table of Component and adds this class's handlers under the names that posts
    // use. A handler may take the notification, as Ping does, or nothing, as Boom does.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<Listener>(Component::messages(), [](auto& t) {
            t.handle("Ping", &Listener::Ping);
            t.handle("Boom", &Listener::Boom);
        });
    }
    void Ping(const Notification& n) {
        ++heard;
        // A post may carry a null sender, which is recorded as an empty name instead of being
        // dereferenced.
        lastSender = n.sender() ? n.sender()->gameObject().name() : "";
    }
    void Boom() { throw std::runtime_error("listener failed"); }
};

class Neighbour : public engine::Component {
public:
    int heard = 0;
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<Neighbour>(Component::messages(),
                                                   [](auto& t) { t.handle("Ping", &Neighbour::Ping); });
    }
    void Ping() { ++heard; }
};

// Counts calls of the two protected hooks. Tests can't call them through this type, so each count
// comes from the base class.
class Subscriber : public OnDataReadySubscriber {
public:
    int awakes = 0;
    int refreshes = 0;

protected:
    void DoAwake() override { ++awakes; }
    void DoOnDataReady() override { ++refreshes; }
};

struct NotificationCenterTest : ::testing::Test {
    engine::Engine engine;
    base::LogCapture log;
    // Must stay below engine: members are initialised in declaration order, and the center lives
    // on a game object.
    NotificationCenter& center = NotificationCenter::DefaultCenter();

    Listener& makeListener(const std::string& name) {
        return engine.createObject(name)->addComponent<Listener>();
    }
};

}  // namespace

TEST_F(NotificationCenterTest, DefaultCenterIsMadeOnceAndSurvivesSceneLoads) {
    EXPECT_EQ(&NotificationCenter::DefaultCenter(), &center);
    EXPECT_EQ(center.gameObject().name(), "Default Notification Center");
    EXPECT_TRUE(center.gameObject().isPersistent());
}

TEST_F(NotificationCenterTest, DeliversToEveryHandlerOnTheObjectOncePerPost) {
    Listener& listener = makeListener("listener");
    // Never registered itself: it hears the post because delivery goes to the observer's whole
    // game object.
    Neighbour& neighbour = listener.gameObject().addComponent<Neighbour>();
    center.AddObserver(&listener, "Ping");
    center.AddObserver(&listener, "Ping");  // a duplicate is ignored
    // Sits on another object and is no observer, so it adds to neither count and only supplies the
    // name "sender".
    engine::Component& sender = engine.createObject("sender")->addComponent<Neighbour>();
    center.PostNotification(&sender, "Ping");
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(neighbour.heard, 1);
    EXPECT_EQ(listener.lastSender, "sender");
}

TEST_F(NotificationCenterTest, ReportsBadAndUnknownNames) {
    Listener& listener = makeListener("listener");
    center.AddObserver(&listener, "");
    center.PostNotification(nullptr, "");
    center.PostNotification(nullptr, "Nobody");
    EXPECT_TRUE(log.contains("Null name specified for notification in AddObserver."));
    EXPECT_TRUE(log.contains("Null name sent to PostNotification."));
    EXPECT_TRUE(log.contains("Notify list not found in PostNotification: Nobody"));
}

TEST_F(NotificationCenterTest, DestroyedObserverIsPrunedAndTheEmptyListStays) {
    Listener& listener = makeListener("listener");
    center.AddObserver(&listener, "Ping");
    engine::GameObject::destroy(&listener.gameObject());
    // Lets the destruction complete before the post.
    engine.frame();
    center.PostNotification(nullptr, "Ping");
    // The name keeps its list, now empty. A null result would mean that the name itself was gone.
    ASSERT_NE(center.observers("Ping"), nullptr);
    EXPECT_TRUE(center.observers("Ping")->empty());
    // Drops earlier lines so that the check below judges the second post alone.
    log.clear();
    center.PostNotification(nullptr, "Ping");
    EXPECT_FALSE(log.containsSubstring("Notify list not found"));
}

TEST_F(NotificationCenterTest, RemovingTheLastObserverRemovesTheName) {
    Listener& listener = makeListener("listener");
    center.AddObserver(&listener, "Ping");
    // Unlike destruction, explicit removal of the last observer drops the name, so the next post
    // reports it as not found.
    center.RemoveObserver(&listener, "Ping");
    center.PostNotification(nullptr, "Ping");
    EXPECT_EQ(listener.heard, 0);
    EXPECT_TRUE(log.contains("Notify list not found in PostNotification: Ping"));
}

TEST_F(NotificationCenterTest, AFailingHandlerDoesNotStopTheOthers) {
    Listener& first = makeListener("first");
    Listener& second = makeListener("second");
    center.AddObserver(&first, "Boom");
    center.AddObserver(&second, "Boom");
    center.AddObserver(&second, "Ping");
    center.PostNotification(nullptr, "Boom");
    // One line for each observer: a count of 2 proves that the second was still called after the
    // first threw.
    EXPECT_EQ(log.count("NotificationCenter :: handler of Boom failed: listener failed"), 2u);
}

TEST_F(NotificationCenterTest, SecondCenterFromASceneDestroysItself) {
    engine::GameObject* duplicate = engine.createObject("Default Notification Center");
    duplicate->addComponent<NotificationCenter>();
    engine.frame();
    // The lookup by name must give the first center, although both objects carried the same name.
    EXPECT_EQ(engine.findByName("Default Notification Center"), &center.gameObject());
    EXPECT_EQ(engine.findObjectsOfType<NotificationCenter>().size(), 1u);
}

TEST_F(NotificationCenterTest, SubscriberAwakesOnceAndRefreshesOnEveryDataReady) {
    Subscriber& subscriber = engine.createObject("subscriber")->addComponent<Subscriber>();
    center.PostNotification(nullptr, "OnDataReady");
    center.PostNotification(nullptr, "OnDataReady");
    // A repeated initialisation must not run DoAwake again, so awakes stays 1. The two posts
    // arrived without AddObserver being called here, since the base class subscribes by itself.
    subscriber.InitializeSelf();
    EXPECT_EQ(subscriber.awakes, 1);
    EXPECT_EQ(subscriber.refreshes, 2);
}

/*
 * Checks how long a game session and the states inside it live. A session belongs to an engine: it
 * starts fresh with it, gives way to an inner engine's session and comes back when that one ends.
 * States are made on the first get() for their type, and the helper types below record when they
 * are used or destroyed.
 */
#include "storage/GameSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace {

using halvorn::storage::GameSession;

struct Counter {
    int count = 0;
};

// Writes its name into a log when its session ends it.
template <char NAME>
struct Ending {
    // Each NAME has a pointer of its own, so a test has to set the log for every letter it uses.
    static inline std::vector<char>* log = nullptr;
    ~Ending() {
        if (log) log->push_back(NAME);
    }
};

// Counts in its session from its last hook, as the game's components do when the engine ends.
class CountsWhenDestroyed : public engine::Component {
public:
    static inline GameSession* seen = nullptr;
    static inline int countSeen = -1;

protected:
    void onDestroy() override {
        seen = &GameSession::current();
        // A session that had been replaced or emptied by now would hand out a new counter, and the
        // count would be 1.
        countSeen = ++GameSession::current().get<Counter>().count;
    }
};

TEST(GameSessionTest, EachEngineStartsAFreshGameAndTheOuterOneGoesOnAfterAnInnerEnds) {
    engine::Engine outer;
    GameSession& first = GameSession::current();
    first.economy().setLevel(5);
    first.shoe().fill();
    first.shoeFilled = true;
    first.get<Counter>().count = 3;
    {
        engine::Engine inner;
        GameSession& fresh = GameSession::current();
        // The outer session is still alive while the inner one is current, so the two addresses
        // must differ.
        EXPECT_NE(&fresh, &first);
        EXPECT_EQ(fresh.economy().currentLevel, 0);
        EXPECT_FALSE(fresh.hasShoe());
        EXPECT_FALSE(fresh.shoeFilled);
        EXPECT_FALSE(fresh.roundInFlightChecked);
        EXPECT_EQ(fresh.get<Counter>().count, 0);
        EXPECT_TRUE(fresh.savedShoe().savedResult.empty());
    }
    EXPECT_EQ(&GameSession::current(), &first);
    EXPECT_EQ(first.economy().currentLevel, 5);
    EXPECT_EQ(first.shoe().totalCards(), Shoe::NUM_CARDS);
    EXPECT_EQ(first.get<Counter>().count, 3);
}

TEST(GameSessionTest, OpeningASessionAgainForgetsEverythingOfTheOldOne) {
    engine::Engine engine;
    GameSession::current().get<Counter>().count = 7;
    GameSession::current().roundInFlightChecked = true;
    GameSession& reopened = GameSession::open(engine);
    EXPECT_EQ(&GameSession::current(), &reopened);
    EXPECT_EQ(reopened.get<Counter>().count, 0);
    EXPECT_FALSE(reopened.roundInFlightChecked);
}

TEST(GameSessionTest, WithoutAnEngineThereIsNoSession) {
    EXPECT_EQ(GameSession::running(), nullptr);
    engine::Engine engine;
    EXPECT_EQ(GameSession::running(), &GameSession::current());
}

TEST(GameSessionTest, TheSessionOutlivesEveryObjectOfItsEngine) {
    CountsWhenDestroyed::seen = nullptr;
    GameSession* session = nullptr;
    {
        engine::Engine engine;
        session = &GameSession::current();
        GameSession::current().get<Counter>().count = 1;
        // The counter stands at 1, and the hook raises it to 2 while the engine is ending.
        engine.createObject("Last")->addComponent<CountsWhenDestroyed>();
    }
    // The component's last hook found the same session, its state still there.
    EXPECT_EQ(CountsWhenDestroyed::seen, session);
    EXPECT_EQ(CountsWhenDestroyed::countSeen, 2);
}

TEST(GameSessionTest, StatesEndInTheReverseOrderOfMaking) {
    std::vector<char> log;
    Ending<'a'>::log = &log;
    Ending<'b'>::log = &log;
    {
        engine::Engine engine;
        GameSession::current().get<Ending<'a'>>();
        GameSession::current().get<Ending<'b'>>();
        GameSession::current().get<Ending<'a'>>();  // the same state, not a second one
    }
    EXPECT_EQ(log, (std::vector<char>{'b', 'a'}));
    // The pointers are static and outlast the local log, so they are cleared before it goes.
    Ending<'a'>::log = nullptr;
    Ending<'b'>::log = nullptr;
}

}  // namespace

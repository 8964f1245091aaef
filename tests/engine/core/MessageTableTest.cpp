/*
 * Sends named messages to objects and checks which components hear them and in what form the
 * argument arrives. A component lists its handlers in the table that messages() returns;
 * sendMessage() offers the message to the components of one object, broadcastMessage() to those
 * below it as well, and the result tells whether a handler took it. Handlers write into heard,
 * which the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::MessageArg;
using engine::MessageTable;

namespace {

struct Note {
    std::string name;
    int value = 0;
};

class Listener : public Component {
public:
    std::vector<std::string> heard;

    const MessageTable& messages() const override {
        // The three handlers cover three forms: no argument, a typed one taken out of the message,
        // and the message argument itself.
        return MessageTable::of<Listener>([](auto& t) {
            t.handle("Ping", &Listener::ping);
            t.handle("Note", &Listener::note);
            t.handle("Raw", &Listener::raw);
        });
    }
    void ping() { heard.push_back("ping"); }
    void note(const Note& n) { heard.push_back(n.name + std::to_string(n.value)); }
    void raw(const MessageArg& arg) { heard.push_back(arg.has_value() ? "raw+" : "raw"); }
};

// Inherits the handlers of Listener, replaces one and adds one.
class LoudListener : public Listener {
public:
    const MessageTable& messages() const override {
        // Starts from the base table; a name given again replaces the inherited entry, so Ping
        // calls loudPing() and not ping() too.
        return MessageTable::of<LoudListener>(Listener::messages(), [](auto& t) {
            t.handle("Ping", &LoudListener::loudPing);
            t.handle("Extra", &LoudListener::extra);
        });
    }
    void loudPing() { heard.push_back("PING"); }
    void extra(int n) { heard.push_back("extra" + std::to_string(n)); }
};

class Deaf : public Component {};

TEST(MessageTableTest, DeliversToEveryComponentWithAHandler) {
    Engine engine;
    GameObject* o = engine.createObject("o");
    auto& a = o->addComponent<Listener>();
    o->addComponent<Deaf>();
    auto& b = o->addComponent<LoudListener>();
    b.setEnabled(false);  // disabled components still hear messages

    EXPECT_TRUE(o->sendMessage("Ping"));
    EXPECT_TRUE(o->sendMessage("Note", Note{"n", 7}));
    const Note byRef{"r", 1};
    // A pointer and a std::cref() both arrive as the Note they refer to, so the handler gets the
    // same as from a value.
    EXPECT_TRUE(o->sendMessage("Note", &byRef));
    EXPECT_TRUE(o->sendMessage("Note", std::cref(byRef)));
    // One component with a handler is enough for true; Listener and Deaf have none for Extra.
    EXPECT_TRUE(o->sendMessage("Extra", 3));
    EXPECT_FALSE(o->sendMessage("Nobody"));
    EXPECT_EQ(a.heard, (std::vector<std::string>{"ping", "n7", "r1", "r1"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"PING", "n7", "r1", "r1", "extra3"}));
}

TEST(MessageTableTest, ArgumentsThatDoNotFitAreLoggedAndEmptyOnesDefault) {
    Engine engine;
    GameObject* o = engine.createObject("o");
    auto& a = o->addComponent<Listener>();
    base::LogCapture log;
    // An int is not a Note: the handler is not called, the result is false and the log names the
    // message.
    EXPECT_FALSE(o->sendMessage("Note", 42));
    EXPECT_TRUE(log.containsSubstring("Note"));
    // Without an argument the handler gets a default Note, whose empty name and value of 0 make
    // "0".
    EXPECT_TRUE(o->sendMessage("Note"));
    EXPECT_TRUE(o->sendMessage("Raw"));
    EXPECT_TRUE(o->sendMessage("Raw", 1));
    EXPECT_EQ(a.heard, (std::vector<std::string>{"0", "raw", "raw+"}));
}

TEST(MessageTableTest, InactiveObjectsHearNothingButBroadcastsReachChildren) {
    Engine engine;
    GameObject* top = engine.createObject("top");
    auto& mine = top->addComponent<Listener>();
    GameObject* child = top->createChild("child");
    auto& theirs = child->addComponent<Listener>();
    GameObject* off = top->createChild("off");
    auto& hidden = off->addComponent<Listener>();
    off->setActive(false);

    EXPECT_FALSE(off->sendMessage("Ping"));
    EXPECT_TRUE(top->broadcastMessage("Ping"));
    EXPECT_EQ(mine.heard.size(), 1u);
    EXPECT_EQ(theirs.heard.size(), 1u);
    EXPECT_TRUE(hidden.heard.empty());
    // The third argument takes in inactive objects; {} before it is the empty message argument.
    top->broadcastMessage("Ping", {}, true);
    EXPECT_EQ(hidden.heard.size(), 1u);
}

}  // namespace

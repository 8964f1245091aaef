#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::MessageTable;

namespace {

// Deals four "cards" 0.4 s apart, each call scheduling the next from inside itself.
class Dealer : public Component {
public:
    std::vector<std::pair<std::string, std::uint64_t>> calls;  // name, frame

    const MessageTable& messages() const override {
        return MessageTable::of<Dealer>([](auto& t) {
            t.handle("dealCard", &Dealer::dealCard);
            t.handle("tick", &Dealer::tick);
            t.handle("stopTicking", &Dealer::stopTicking);
        });
    }
    void dealCard() {
        calls.emplace_back("dealCard", engine().clock().frameCount());
        if (++dealt_ < 4) invoke("dealCard", 0.4f);
    }
    void tick() { calls.emplace_back("tick", engine().clock().frameCount()); }
    void stopTicking() { cancelInvoke("tick"); }

private:
    int dealt_ = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    Engine engine;
    Dealer& dealer = engine.createObject("table")->addComponent<Dealer>();
};

TEST_F(SchedulerTest, InvokeFromInsideAnInvokedCallKeepsTheRhythm) {
    dealer.invoke("dealCard", 0.4f);
    EXPECT_TRUE(dealer.isInvoking("dealCard"));
    EXPECT_FALSE(dealer.isInvoking("tick"));
    engine.advance(2.0);
    // 0.4 s is 24 frames at 60 Hz; a float delay must not slip a frame.
    ASSERT_EQ(dealer.calls.size(), 4u);
    EXPECT_EQ(dealer.calls[0].second, 24u);
    EXPECT_EQ(dealer.calls[1].second, 48u);
    EXPECT_EQ(dealer.calls[3].second, 96u);
    EXPECT_FALSE(dealer.isInvoking("dealCard"));
}

TEST_F(SchedulerTest, CancelByNameAndAll) {
    dealer.invoke("dealCard", 1);
    dealer.invoke("tick", 1);
    dealer.cancelInvoke("dealCard");
    EXPECT_FALSE(dealer.isInvoking("dealCard"));
    EXPECT_TRUE(dealer.isInvoking("tick"));
    dealer.cancelInvoke();
    EXPECT_FALSE(dealer.isInvoking());
    engine.advance(2);
    EXPECT_TRUE(dealer.calls.empty());
}

TEST_F(SchedulerTest, RepeatingCallRunsUntilCancelledFromAnotherCall) {
    dealer.invokeRepeating("tick", 0.5, 0.25);
    dealer.invoke("stopTicking", 1.1);
    engine.advance(3);
    std::vector<std::uint64_t> frames;
    for (auto& c : dealer.calls) frames.push_back(c.second);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{30, 45, 60}));
}

TEST_F(SchedulerTest, UnknownNameIsLoggedAndNotScheduled) {
    base::LogCapture log;
    dealer.invoke("noSuchMethod", 0.1);
    EXPECT_FALSE(dealer.isInvoking("noSuchMethod"));
    EXPECT_TRUE(log.containsSubstring("noSuchMethod"));
}

TEST_F(SchedulerTest, CallsKeepRunningWhileInactiveAndDieWithTheComponent) {
    dealer.invoke("tick", 0.1);
    dealer.gameObject().setActive(false);
    engine.advance(0.2);
    EXPECT_EQ(dealer.calls.size(), 1u);
    dealer.gameObject().setActive(true);
    dealer.invoke("tick", 0.1);
    GameObject::destroy(&dealer.gameObject());
    engine.frame();
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
    engine.advance(0.5);  // nothing left to call into freed memory
}

TEST_F(SchedulerTest, PlainCallsRunInDueOrderAndStopWithTimeScaleZero) {
    std::vector<int> order;
    auto& s = engine.scheduler();
    s.after(0.3, [&] { order.push_back(3); });
    s.after(0.1, [&] { order.push_back(1); });
    auto cancelled = s.after(0.2, [&] { order.push_back(2); });
    s.after(0.1, [&] { order.push_back(11); });
    s.cancel(cancelled);
    EXPECT_FALSE(s.isPending(cancelled));
    engine.clock().setTimeScale(0);
    engine.advance(1);
    EXPECT_TRUE(order.empty());
    engine.clock().setTimeScale(1);
    engine.advance(1);
    EXPECT_EQ(order, (std::vector<int>{1, 11, 3}));
}

TEST_F(SchedulerTest, ZeroDelayScheduledFromACallWaitsForTheNextFrame) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        engine.scheduler().after(0, again);
    };
    engine.scheduler().after(0, again);
    engine.runFrames(3);
    EXPECT_EQ(runs, 3);
}

}  // namespace

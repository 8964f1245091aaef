/*
 * Drives the local ad service through loading, showing, rewarding, closing and injected failures
 * without real waiting. The service hands its delayed work to a scheduler that the test advances
 * by hand, and reports back through event handlers that append to one list. Tests therefore check
 * both the state they can query and the order of events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/services/LocalAdService.h"

using engine::AdEvent;
using engine::AdKind;
using engine::LocalAdService;

namespace {

// A hand-driven clock for the service's delays.
struct ManualScheduler {
    struct Pending {
        double at;
        std::function<void()> action;
    };
    double now = 0;
    std::vector<Pending> pending;

    // The returned function keeps a pointer to this object, so the object must stay in place and
    // outlive the service using it.
    LocalAdService::Scheduler fn() {
        return [this](double delay, std::function<void()> action) {
            pending.push_back({now + delay, std::move(action)});
        };
    }
    // Runs what falls due within the given time, earliest first, including work that those actions
    // schedule themselves. An action due exactly at the end still runs.
    void advance(double seconds) {
        const double end = now + seconds;
        for (;;) {
            auto it = std::min_element(pending.begin(), pending.end(),
                                       [](const Pending& a, const Pending& b) { return a.at < b.at; });
            if (it == pending.end() || it->at > end) break;
            // Time stands at the action's own due moment while it runs, so a follow-up delay
            // counts from there and not from the end of the step.
            now = it->at;
            // Moved out and erased before the call, because an action may push to the vector and
            // invalidate the iterator.
            auto action = std::move(it->action);
            pending.erase(it);
            action();
        }
        now = end;
    }
};

struct AdServiceFixture : ::testing::Test {
    ManualScheduler clock;
    // Must stay below the clock, whose function it takes while being constructed.
    LocalAdService service{clock.fn()};
    std::vector<AdEvent> events;

    void SetUp() override {
        for (AdKind kind : {AdKind::AppOpen, AdKind::Interstitial, AdKind::Rewarded})
            service.setEventHandler(kind, [this](const engine::AdEventInfo& e) { events.push_back(e.event); });
    }
};

}  // namespace

TEST_F(AdServiceFixture, LoadsAfterDelayAndShowsAnOverlayUntilClosed) {
    service.load(AdKind::Interstitial, "unit");
    EXPECT_FALSE(service.isReady(AdKind::Interstitial, "unit"));
    clock.advance(LocalAdService::LOAD_DELAY_SECONDS);
    ASSERT_TRUE(service.isReady(AdKind::Interstitial, "unit"));

    service.show(AdKind::Interstitial, "unit");
    EXPECT_EQ(service.showing(), AdKind::Interstitial);
    EXPECT_FALSE(service.isReady(AdKind::Interstitial, "unit"));
    service.close();
    EXPECT_FALSE(service.showing().has_value());
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Displayed, AdEvent::Hidden}));
}

TEST_F(AdServiceFixture, RewardedVideoPaysOnlyAfterItsCountdown) {
    service.load(AdKind::Rewarded, "unit");
    clock.advance(1);
    service.show(AdKind::Rewarded, "unit");
    // Stops one second short of the countdown, so the next step lands exactly on its end.
    clock.advance(LocalAdService::REWARD_COUNTDOWN_SECONDS - 1);
    EXPECT_FALSE(service.rewardEarned());
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::RewardReceived), 0);
    clock.advance(1);
    EXPECT_TRUE(service.rewardEarned());
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::RewardReceived), 1);
}

TEST_F(AdServiceFixture, ClosingAVideoEarlyPaysNothing) {
    service.load(AdKind::Rewarded, "unit");
    clock.advance(1);
    service.show(AdKind::Rewarded, "unit");
    clock.advance(2);
    service.close();
    // A countdown step scheduled before the close may still be pending, and must pay nothing when
    // it comes due.
    clock.advance(10);
    EXPECT_EQ(std::count(events.begin(), events.end(), AdEvent::RewardReceived), 0);
}

TEST_F(AdServiceFixture, InjectedFailuresReportAndLeaveNothingReady) {
    service.failNextLoads(AdKind::Interstitial, 1);
    service.load(AdKind::Interstitial, "unit");
    clock.advance(1);
    EXPECT_FALSE(service.isReady(AdKind::Interstitial, "unit"));
    // The injected failure was good for one load, so this second one succeeds.
    service.load(AdKind::Interstitial, "unit");
    clock.advance(1);
    service.failNextShows(AdKind::Interstitial, 1);
    service.show(AdKind::Interstitial, "unit");
    EXPECT_FALSE(service.showing().has_value());
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::LoadFailed, AdEvent::Loaded, AdEvent::DisplayFailed}));
}

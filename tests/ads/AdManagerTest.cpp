/*
 * Runs a real AdManager against the local ad service and steps the game clock by hand, so that
 * loads, retries, gaps and reward countdowns can be checked just before and just after they fall
 * due. makeManager has to come first in a test that uses the fixture's manager, because the
 * manager and service pointers are null until then. Requests go in through the manager, and the
 * tests read the outcome from the service: what is showing, what is ready and how many loads were
 * asked for. Time moves only when a test advances it, so checks between two advances see the
 * direct effect of a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AppOpenAdsScript.h"
#include "ads/ExternalSettings.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/services/LocalAdService.h"

using engine::AdKind;
using engine::LocalAdService;

namespace {

// A started manager over the local ad service, on the fixed 60 Hz game clock.
struct AdManagerTest : ::testing::Test {
    engine::Engine engine;
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    AdManager* manager = nullptr;
    LocalAdService* ads = nullptr;

    // Adds the manager; `beforeStart` may inject failures or change the gap.
    void makeManager(const std::function<void(AdManager&, LocalAdService&)>& beforeStart = {}) {
        // Adding the component does not start it. That leaves a moment for beforeStart to set
        // failures or the gap before the first loads are requested.
        manager = &engine.createObject("AdManager")->addComponent<AdManager>();
        ads = manager->localService();
        ASSERT_NE(ads, nullptr);
        if (beforeStart) beforeStart(*manager, *ads);
        engine.frame();  // start-up runs before the first update
    }
    double now() { return engine.clock().time(); }
    // Takes an absolute clock time, not a duration, and does nothing if that time has passed.
    // Targets in the tests keep a margin around each deadline because the clock moves in whole
    // frames of 1/60 s.
    void advanceTo(double seconds) {
        if (seconds > now()) engine.advance(seconds - now());
    }
    bool ready(AdKind kind) const { return ads->isReady(kind, ""); }
};

}  // namespace

TEST_F(AdManagerTest, StartUpTakesTheAndroidUnitsAndLoadsOneOfEachKind) {
    makeManager();
    EXPECT_EQ(manager->AppOpenAdUnitId(), AdManager::ExternalSettings::android_appopenad_id());
    EXPECT_EQ(manager->InterstitialAdUnitId(), AdManager::ExternalSettings::android_interstitial_id());
    EXPECT_EQ(manager->RewardedAdUnitId(), AdManager::ExternalSettings::android_rewarded_id());
    EXPECT_NE(manager->InterstitialAdUnitId(), manager->RewardedAdUnitId());
    // No load can have finished yet, so a count of 1 comes from start-up alone and not from a
    // retry or a reload.
    for (AdKind kind : {AdKind::AppOpen, AdKind::Interstitial, AdKind::Rewarded}) EXPECT_EQ(ads->loadRequests(kind), 1);

    advanceTo(LocalAdService::LOAD_DELAY_SECONDS + 0.1);
    EXPECT_TRUE(ads->isInitialized());
    // The service came up before the app-open ad had loaded: it keeps loading, nothing shows.
    EXPECT_FALSE(ads->showing().has_value());
    for (AdKind kind : {AdKind::AppOpen, AdKind::Interstitial, AdKind::Rewarded}) EXPECT_TRUE(ready(kind));
}

TEST_F(AdManagerTest, InterstitialsKeepTheirGapFromStartAndFromEachShow) {
    makeManager();
    // Read after the start-up frame, so start + 10 falls inside the first 15-second gap and start
    // + 16 just beyond it.
    const double start = now();
    int closed = 0;

    // Ten seconds in: too early; the request and its action are dropped.
    advanceTo(start + 10);
    // With an ad known to be loaded, the refusal below can only come from the gap.
    ASSERT_TRUE(ready(AdKind::Interstitial));
    EXPECT_FALSE(manager->IsInterstitialAdAvailable());
    // Adding 100 makes a wrongly kept action visible later: closed would then be 101 instead of 1
    // after the first real show.
    manager->ShowInterstitialAd([&] { closed += 100; });
    EXPECT_FALSE(ads->showing().has_value());

    // Sixteen seconds in, with one ready: shown, and its action runs once on close.
    advanceTo(start + 16);
    ASSERT_TRUE(manager->IsInterstitialAdAvailable());
    manager->ShowInterstitialAd([&] { ++closed; });
    EXPECT_EQ(ads->showing(), AdKind::Interstitial);
    const double shownAt = now();
    // The stored value is the moment from which the next interstitial is allowed, not the moment
    // of this show: shown near 16 s, it reads near 31 s.
    EXPECT_FLOAT_EQ(manager->lastIntAdTime(), static_cast<float>(shownAt) + 15.f);
    ads->close();
    EXPECT_EQ(closed, 1);

    // The next one waits 15 seconds from the show, even with one loaded.
    advanceTo(shownAt + 14.9);
    ASSERT_TRUE(ready(AdKind::Interstitial));
    EXPECT_FALSE(manager->IsInterstitialAdAvailable());
    // 14.9 s is six frames short of the gap and 15.05 s is three frames past it, which pins the
    // limit closely and still tolerates rounding to whole frames.
    advanceTo(shownAt + 15.05);
    EXPECT_TRUE(manager->IsInterstitialAdAvailable());
    manager->ShowInterstitialAd([&] { ++closed; });
    ads->close();
    EXPECT_EQ(closed, 2);
}

TEST_F(AdManagerTest, TheSceneMaySetAnotherGap) {
    // Set before start-up because the first gap is counted from there. With the usual 15 seconds
    // the check at 3.1 s would fail.
    makeManager([](AdManager& m, LocalAdService&) { m.adsDifferenceTime = 3.f; });
    advanceTo(2.5);
    EXPECT_FALSE(manager->IsInterstitialAdAvailable());
    advanceTo(3.1);
    EXPECT_TRUE(manager->IsInterstitialAdAvailable());
}

TEST_F(AdManagerTest, AvailabilityWithNothingLoadedAsksForALoad) {
    // Each attempt takes about one second to fail and two more before the retry, so some six
    // attempts fit into 16 seconds and 1000 failures cannot run out.
    makeManager([](AdManager&, LocalAdService& s) { s.failNextLoads(AdKind::Interstitial, 1000); });
    advanceTo(16);
    // Retries keep raising this count, so it is read right before the call. No frame runs in
    // between, and the extra load therefore comes from the availability check itself.
    const int loads = ads->loadRequests(AdKind::Interstitial);
    EXPECT_FALSE(manager->IsInterstitialAdAvailable());
    EXPECT_EQ(ads->loadRequests(AdKind::Interstitial), loads + 1);
    int runs = 0;
    manager->ShowInterstitialAd([&] { ++runs; });
    EXPECT_FALSE(ads->showing().has_value());
    EXPECT_EQ(runs, 0);
}

TEST_F(AdManagerTest, AFailedDisplayKeepsTheActionUnrunAndTheNextPressDealsAtOnce) {
    makeManager();
    int firstRuns = 0;
    int secondRuns = 0;
    advanceTo(16);
    ASSERT_TRUE(manager->IsInterstitialAdAvailable());
    // Only the next display fails. The ad was ready and the gap was over, so the request gets as
    // far as storing its action.
    ads->failNextShows(AdKind::Interstitial, 1);
    manager->ShowInterstitialAd([&] { ++firstRuns; });
    EXPECT_FALSE(ads->showing().has_value());
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(ads->loadRequests(AdKind::Interstitial), 2);  // a new one is loaded at once

    // The player presses deal again within the gap: no interstitial, the deal goes on.
    advanceTo(now() + 5);
    ASSERT_TRUE(ready(AdKind::Interstitial));
    // A failed display starts the gap as well. The attempt near 16 s blocks interstitials until
    // about 31 s, so this check near 21 s is refused and the one near 32 s succeeds.
    EXPECT_FALSE(manager->IsInterstitialAdAvailable());
    EXPECT_EQ(firstRuns, 0);

    // After the gap the next request replaces the stored action.
    advanceTo(now() + 11);
    ASSERT_TRUE(manager->IsInterstitialAdAvailable());
    manager->ShowInterstitialAd([&] { ++secondRuns; });
    ads->close();
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(AdManagerTest, LoadFailuresRetryAfterTwoSecondsUntilOneLoads) {
    // App-open ads are left out because their failed loads are not retried.
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::Engine local;  // a fresh world for each kind
        // The fixture's pointers now refer to objects in the local engine, which is destroyed at
        // the end of each pass, so they must not be used after the loop.
        manager = &local.createObject("AdManager")->addComponent<AdManager>();
        ads = manager->localService();
        // Must precede the first frame, which issues the load that is meant to fail.
        ads->failNextLoads(kind, 2);
        local.frame();
        const double start = local.clock().time();
        // Takes seconds since start-up and advances by the difference, so the calls have to come
        // in rising order. With loads of about one second, the requests fall near 0, 3 and 6 s:
        // the first two fail near 1 and 4 s, and the third succeeds near 7 s.
        auto at = [&](double t) { local.advance(start + t - local.clock().time()); };

        at(1.1);  // the first load failed
        EXPECT_EQ(ads->loadRequests(kind), 1);
        at(2.9);
        EXPECT_EQ(ads->loadRequests(kind), 1);  // the retry waits two seconds
        at(3.2);
        EXPECT_EQ(ads->loadRequests(kind), 2);
        at(4.3);  // failed again
        at(6.4);
        EXPECT_EQ(ads->loadRequests(kind), 3);
        EXPECT_FALSE(ads->isReady(kind, ""));
        at(7.5);
        EXPECT_TRUE(ads->isReady(kind, ""));
        at(20);
        EXPECT_EQ(ads->loadRequests(kind), 3);  // no more retries once loaded
    }
}

TEST_F(AdManagerTest, AVideoPaysItsCallerOnceAfterTheCountdownAndLoadsTheNext) {
    makeManager();
    advanceTo(1.5);
    std::vector<bool> paid;
    manager->ShowRewardedAd([&](bool ok) { paid.push_back(ok); });
    ASSERT_EQ(ads->showing(), AdKind::Rewarded);
    // Stops half a second before the reward is due; the next step ends half a second after it.
    advanceTo(now() + LocalAdService::REWARD_COUNTDOWN_SECONDS - 0.5);
    EXPECT_TRUE(paid.empty());
    advanceTo(now() + 1);
    // Comparing the whole vector checks two things at once: the action ran exactly once, and it
    // was given true.
    EXPECT_EQ(paid, std::vector<bool>{true});
    // The second load is requested when the reward is earned, while the first video is still open.
    EXPECT_EQ(ads->loadRequests(AdKind::Rewarded), 2);
    ads->close();
    advanceTo(now() + 30);
    EXPECT_EQ(paid, std::vector<bool>{true});
}

TEST_F(AdManagerTest, AVideoClosedBeforeItsRewardPaysNothing) {
    makeManager();
    advanceTo(1.5);
    int paid = 0;
    manager->ShowRewardedAd([&](bool) { ++paid; });
    // Two seconds is well short of the countdown, so the close comes before the reward.
    advanceTo(now() + 2);
    ads->close();
    advanceTo(now() + 2);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ready(AdKind::Rewarded));  // the next video loaded after the close
}

TEST_F(AdManagerTest, OfTwoVideoRequestsBeforeARewardOnlyTheSecondPays) {
    makeManager();
    advanceTo(1.5);
    int first = 0;
    int second = 0;

    // The first video fails to display; its action stays stored.
    ads->failNextShows(AdKind::Rewarded, 1);
    manager->ShowRewardedAd([&](bool) { ++first; });
    ASSERT_FALSE(ads->showing().has_value());
    // Gives the replacement for the failed video time to load; otherwise the second request would
    // be turned away.
    advanceTo(now() + 1.1);

    // There is one stored action, not a queue. If requests were collected, first would also become
    // 1 at the reward.
    manager->ShowRewardedAd([&](bool) { ++second; });
    ASSERT_EQ(ads->showing(), AdKind::Rewarded);
    advanceTo(now() + LocalAdService::REWARD_COUNTDOWN_SECONDS + 0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, ARequestWhileAVideoPlaysTakesOverItsReward) {
    makeManager();
    advanceTo(1.5);
    int first = 0;
    int third = 0;
    manager->ShowRewardedAd([&](bool) { ++first; });
    ASSERT_EQ(ads->showing(), AdKind::Rewarded);
    // Nothing is loaded while it plays: "No Video Available", and a load.
    manager->ShowRewardedAd([&](bool) { ADD_FAILURE() << "an alerted request has no action"; });
    EXPECT_TRUE(log.containsSubstring("No Video Available"));
    advanceTo(now() + 1.1);
    // Now one is ready, so this request replaces the action; the overlay is busy.
    manager->ShowRewardedAd([&](bool) { ++third; });
    // The first video has already played for 1.1 s, so another full countdown takes it past its
    // reward. That reward goes to whichever action is stored at that time, here the third.
    advanceTo(now() + LocalAdService::REWARD_COUNTDOWN_SECONDS);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(third, 1);
}

TEST_F(AdManagerTest, AVideoThatCannotBeShownTellsThePlayerWhyAndLoadsOne) {
    struct Case {
        engine::Reachability reach;
        bool videoReady;
        const char* title;
        const char* message;
    };
    // The order matters. The first case needs the start-up load still pending, and its ten-second
    // wait at the end of the pass lets the video load for the second.
    const Case cases[] = {
        // Just after start the first video is still loading.
        {engine::Reachability::ReachableViaCarrierDataNetwork, false, AdManager::NO_VIDEO_TITLE,
         AdManager::NO_VIDEO_MESSAGE},
        // By then it has loaded, but the network is gone.
        {engine::Reachability::NotReachable, true, AdManager::NO_NETWORK_TITLE, AdManager::NO_NETWORK_MESSAGE},
    };
    makeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(ready(AdKind::Rewarded), c.videoReady);
        engine.device().setReachability(c.reach);
        const int loadsBefore = ads->loadRequests(AdKind::Rewarded);
        // Drops the lines of the previous pass, so a match below belongs to this request.
        log.clear();
        bool ran = false;
        manager->ShowRewardedAd([&](bool) { ran = true; });
        EXPECT_TRUE(log.containsSubstring(std::string(c.title) + ": " + c.message));
        EXPECT_FALSE(ads->showing().has_value());
        // A load is requested in both cases, even in the second, where a video is ready and only
        // the network is missing.
        EXPECT_EQ(ads->loadRequests(AdKind::Rewarded), loadsBefore + 1);
        // Longer than a load and a countdown together, so an action that had been kept would have
        // had time to run.
        advanceTo(now() + 10);
        EXPECT_FALSE(ran);
    }
    EXPECT_STREQ(AdManager::NO_NETWORK_MESSAGE, "You must connect to \na Wi-Fi or cellular data \nnetwork to watch videos.");
}

TEST_F(AdManagerTest, InternetConnectionMeansCarrierOrLocalNetwork) {
    using engine::Reachability;
    for (auto [reach, expected] : {std::pair{Reachability::NotReachable, false},
                                   std::pair{Reachability::ReachableViaCarrierDataNetwork, true},
                                   std::pair{Reachability::ReachableViaLocalAreaNetwork, true}}) {
        // The answer follows the device state at the time of the call. The function is static, so
        // this test needs no manager.
        engine.device().setReachability(reach);
        EXPECT_EQ(AdManager::IsInternetConnection(), expected);
    }
}

TEST_F(AdManagerTest, ReturningFromTheBackgroundShowsAReadyAppOpenAdElseLoadsOne) {
    makeManager([](AdManager&, LocalAdService& s) { s.failNextLoads(AdKind::AppOpen, 1); });
    advanceTo(1.5);  // the first app-open load failed; app-open ads are not retried
    ASSERT_FALSE(ready(AdKind::AppOpen));

    const int loads = ads->loadRequests(AdKind::AppOpen);
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_FALSE(ads->showing().has_value());
    // With nothing ready, the return itself requests the load; without a retry, no other step
    // would ask for one here.
    EXPECT_EQ(ads->loadRequests(AdKind::AppOpen), loads + 1);

    advanceTo(now() + 1.1);
    ASSERT_TRUE(ready(AdKind::AppOpen));
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_EQ(ads->showing(), AdKind::AppOpen);
    ads->close();  // closing loads the next one
    advanceTo(now() + 1.1);
    EXPECT_TRUE(ready(AdKind::AppOpen));
}

TEST_F(AdManagerTest, ASecondManagerDestroysItsObjectAndTheFirstSurvivesSceneLoads) {
    engine.sceneManager().registerScene(0, "Loading", [](engine::Scene&) {});
    // This scene brings its own manager, so one load tests both rules: the first manager's object
    // must outlive the scene change, and the newcomer must remove its whole object, not just its
    // component.
    engine.sceneManager().registerScene(1, "Game", [](engine::Scene& scene) {
        scene.createObject("SceneAdManager")->addComponent<AdManager>();
    });
    makeManager();
    engine.sceneManager().loadScene(1);
    engine.runFrames(2);
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(engine.findByName("SceneAdManager", true), nullptr);
    EXPECT_EQ(engine.findObjectsOfType<AdManager>().size(), 1u);
}

TEST_F(AdManagerTest, AppOpenLaunchShowsAnAdOnceAndIsCleared) {
    makeManager();
    advanceTo(1.5);
    ASSERT_TRUE(ready(AdKind::AppOpen));
    // Set before the script is added, because the script acts on the flag in its first frame.
    engine::Prefs::setInt("AppOpenLaunch", 1);
    engine.createObject("AppOpenAds")->addComponent<AppOpenAdsScript>();
    engine.frame();
    EXPECT_EQ(ads->showing(), AdKind::AppOpen);
    // The default of -1 tells a flag that was reset to 0 from a key that was deleted. The next
    // check requires the reset to be saved as well.
    EXPECT_EQ(engine::Prefs::getInt("AppOpenLaunch", -1), 0);
    EXPECT_FALSE(engine::Prefs::store().hasUnsavedChanges());

    ads->close();
    // Waits until the next app-open ad should be loaded, so that the second script shows nothing
    // because of the cleared flag and not for lack of an ad.
    advanceTo(now() + 1.1);
    engine.createObject("AppOpenAds2")->addComponent<AppOpenAdsScript>();
    engine.frame();
    EXPECT_FALSE(ads->showing().has_value());
}

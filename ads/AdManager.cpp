/*
 * Turns requests from the game into calls on one ad service and turns the service's events back
 * into reloads and caller actions. start reads the unit identifiers, registers the handlers and
 * asks for the first loads; from then on the event handlers request the replacements. A show call
 * stores the caller's action and returns, and the action runs later from an event. The calls and
 * the handlers share service_, the two stored actions and lastIntAdTime_, which holds the end of
 * the current gap.
 */
#include "ads/AdManager.h"

#include "ads/ExternalSettings.h"
#include "ads/VideoAdsAlertBox.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalAdService.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<AdManager>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<AdManager>(); }

}  // namespace

AdManager* AdManager::Instance() { return halvorn::storage::GameSession::runningInstanceOf<AdManager>(); }

using engine::AdEvent;
using engine::AdKind;

AdManager::AdManager() {
    // The simulation's delays run on the game clock and die with this manager,
    // so a pending load never reaches a destroyed one.
    setService(std::make_unique<engine::LocalAdService>([this](double delaySeconds, std::function<void()> action) {
        engine::Engine::current().scheduler().after(delaySeconds, std::move(action), this);
    }));
}

AdManager::~AdManager() = default;

void AdManager::setService(std::unique_ptr<engine::AdService> service) {
    // Null is ignored, so service_ stays set from the constructor on and the other methods use it
    // without a check.
    if (!service) return;
    service_ = std::move(service);
    // A non-owning view of the object in service_, worked out again at each install so that it
    // does not point at the replaced service.
    local_ = dynamic_cast<engine::LocalAdService*>(service_.get());
}

bool AdManager::IsInternetConnection() {
    return engine::Engine::current().device().reachability() != engine::Reachability::NotReachable;
}

float AdManager::now() const { return static_cast<float>(engine().clock().time()); }

void AdManager::awake() {
    // Only a set reference to another manager makes this one a duplicate; otherwise it claims the
    // place.
    if (instanceRef() && instanceRef().get() != this) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    instanceRef() = this;
    engine::GameObject::dontDestroyOnLoad(&gameObject());
}

void AdManager::start() {
    if (instanceRef().get() != this) return;  // a duplicate on its way out

    // The first interstitial waits a full gap too: with the default 15 seconds, a start at game
    // time 4 allows none before 19.
    lastIntAdTime_ = now() + adsDifferenceTime;

    // Read before the first load, because every load, readiness check and show passes one of
    // these.
    appOpenAdUnitId_ = ExternalSettings::android_appopenad_id();
    interstitialAdUnitId_ = ExternalSettings::android_interstitial_id();
    rewardedAdUnitId_ = ExternalSettings::android_rewarded_id();

    service_->initialize([this] { onServiceInitialized(); });
    loadAppOpenAd();

    // Registered before the load it belongs to, so that a failure of that first load reaches the
    // retry.
    service_->setEventHandler(AdKind::Interstitial, [this](const engine::AdEventInfo& e) { onInterstitialEvent(e); });
    LoadInterstitial();

    service_->setEventHandler(AdKind::Rewarded, [this](const engine::AdEventInfo& e) { onRewardedEvent(e); });
    LoadRewardedAd();
}

void AdManager::onApplicationPause(bool paused) {
    if (!paused && instanceRef().get() == this) ShowAppOpenAds();
}

void AdManager::onServiceInitialized() {
    service_->setEventHandler(AdKind::AppOpen, [this](const engine::AdEventInfo& e) { onAppOpenEvent(e); });
    ShowAppOpenAds();
}

// An ad that is not ready is only requested here. Its arrival does not show it, since
// onAppOpenEvent reacts to Hidden alone; the next call, such as the one on return from a pause,
// does.
void AdManager::ShowAppOpenAds() {
    if (service_->isReady(AdKind::AppOpen, appOpenAdUnitId_)) service_->show(AdKind::AppOpen, appOpenAdUnitId_);
    else loadAppOpenAd();
}

void AdManager::loadAppOpenAd() { service_->load(AdKind::AppOpen, appOpenAdUnitId_); }
void AdManager::LoadInterstitial() { service_->load(AdKind::Interstitial, interstitialAdUnitId_); }
void AdManager::LoadRewardedAd() { service_->load(AdKind::Rewarded, rewardedAdUnitId_); }

void AdManager::onAppOpenEvent(const engine::AdEventInfo& event) {
    if (event.event == AdEvent::Hidden) loadAppOpenAd();
}

// More than a query: once the gap is over and no ad is ready, it also requests a load. Inside the
// gap it answers false without asking the service.
bool AdManager::IsInterstitialAdAvailable() {
    if (lastIntAdTime_ > now()) return false;
    if (service_->isReady(AdKind::Interstitial, interstitialAdUnitId_)) return true;
    LoadInterstitial();
    return false;
}

// The callback runs only after an ad has been shown and hidden. Inside the gap it is dropped, and
// with no ad ready it is stored but not run, so a caller that must carry on either way asks
// IsInterstitialAdAvailable first.
void AdManager::ShowInterstitialAd(std::function<void()> callback) {
    if (lastIntAdTime_ > now()) return;
    InterstitialCallback = std::move(callback);
    if (!service_->isReady(AdKind::Interstitial, interstitialAdUnitId_)) return;
    // The gap counts from the request to show, not from the close: a show at 20 with a gap of 15
    // allows the next at 35.
    lastIntAdTime_ = now() + adsDifferenceTime;
    service_->show(AdKind::Interstitial, interstitialAdUnitId_);
}

void AdManager::onInterstitialEvent(const engine::AdEventInfo& event) {
    switch (event.event) {
        case AdEvent::LoadFailed:
            // Each failed load comes back here, so the attempts go on, two seconds after each
            // failure, until one succeeds.
            interstitialRetry_ = callLater(LOAD_RETRY_SECONDS, [this] { LoadInterstitial(); });
            break;
        case AdEvent::DisplayFailed:
            // The caller's action stays stored and does not run; its next
            // request replaces it.
            LoadInterstitial();
            break;
        case AdEvent::Hidden: {
            LoadInterstitial();
            // Taken out first: the action may ask for the next interstitial.
            std::function<void()> callback = std::move(InterstitialCallback);
            // A moved-from std::function has an unspecified value, so it is cleared by hand, and
            // before the call, so that an action stored by a nested request is kept.
            InterstitialCallback = nullptr;
            if (callback) callback();
            break;
        }
        default:
            break;
    }
}

// Both refusals tell the player, request a load and drop the action. The action is called with
// true or not at all; false is not passed from here.
void AdManager::ShowRewardedAd(std::function<void(bool)> success) {
    if (!IsInternetConnection()) {
        showVideoAlert(NO_NETWORK_TITLE, NO_NETWORK_MESSAGE);
        LoadRewardedAd();
        return;
    }
    if (!service_->isReady(AdKind::Rewarded, rewardedAdUnitId_)) {
        showVideoAlert(NO_VIDEO_TITLE, NO_VIDEO_MESSAGE);
        LoadRewardedAd();
        return;
    }
    _success = std::move(success);
    service_->show(AdKind::Rewarded, rewardedAdUnitId_);
}

void AdManager::onRewardedEvent(const engine::AdEventInfo& event) {
    switch (event.event) {
        case AdEvent::LoadFailed:
            rewardedRetry_ = callLater(LOAD_RETRY_SECONDS, [this] { LoadRewardedAd(); });
            break;
        // _success is left alone here, so a reward event that follows the close still finds its
        // action.
        case AdEvent::DisplayFailed:
        case AdEvent::Hidden:
            LoadRewardedAd();
            break;
        case AdEvent::RewardReceived: {
            LoadRewardedAd();
            // Whatever the service advertises, the caller's action decides the reward.
            std::function<void(bool)> success = std::move(_success);
            // Cleared before the call, so a repeated reward event cannot run the same action
            // twice.
            _success = nullptr;
            if (success) success(true);
            break;
        }
        default:
            break;
    }
}

void AdManager::showVideoAlert(const std::string& title, const std::string& message) {
    base::Log::warning("AdManager :: " + title + ": " + message);
    VideoAdsAlertBox::Show(title, message);
}

// The one component that talks to the ad service: keeps an app-open ad, an
// interstitial and a rewarded video loaded, shows interstitials at most once
// per gap, and runs a caller's action when an interstitial closes or a video
// has paid. One per process; it survives scene loads and a second copy
// destroys its own object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/services/AdService.h"

namespace engine {
class LocalAdService;
}

class AdManager : public engine::Component {
public:
    // The ad unit identifiers (ads/ExternalSettings.h).
    class ExternalSettings;

    static constexpr float DEFAULT_ADS_DIFFERENCE_TIME = 15.f;
    static constexpr double LOAD_RETRY_SECONDS = 2.0;

    static constexpr const char* NO_NETWORK_TITLE = "Error";
    static constexpr const char* NO_NETWORK_MESSAGE = "You must connect to \na Wi-Fi or cellular data \nnetwork to watch videos.";
    static constexpr const char* NO_VIDEO_TITLE = "Video Error";
    static constexpr const char* NO_VIDEO_MESSAGE = "No Video Available";

    AdManager();
    ~AdManager() override;

    // The one manager, or null.
    static AdManager* Instance();
    // True when the device reaches the network through carrier data or a local network.
    static bool IsInternetConnection();

    bool IsInterstitialAdAvailable();
    void ShowInterstitialAd(std::function<void()> callback);
    void ShowRewardedAd(std::function<void(bool)> success);
    void ShowAppOpenAds();
    void loadAppOpenAd();
    void LoadInterstitial();
    void LoadRewardedAd();

    // Minimum gap between interstitials in game seconds; the scene may change it.
    float adsDifferenceTime = DEFAULT_ADS_DIFFERENCE_TIME;
    // The earliest game time at which the next interstitial may show.
    float lastIntAdTime() const { return lastIntAdTime_; }

    const std::string& AppOpenAdUnitId() const { return appOpenAdUnitId_; }
    const std::string& InterstitialAdUnitId() const { return interstitialAdUnitId_; }
    const std::string& RewardedAdUnitId() const { return rewardedAdUnitId_; }

    // The ad service this manager drives. By default a local simulation that
    // the ad overlay presents; another service may be installed before the
    // manager starts.
    engine::AdService& service() { return *service_; }
    void setService(std::unique_ptr<engine::AdService> service);
    // The simulation's overlay side, or null when another service is installed.
    engine::LocalAdService* localService() const { return local_; }


protected:
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

private:
    void onServiceInitialized();
    void onAppOpenEvent(const engine::AdEventInfo& event);
    void onInterstitialEvent(const engine::AdEventInfo& event);
    void onRewardedEvent(const engine::AdEventInfo& event);
    // Tells the player why no video can be shown.
    void showVideoAlert(const std::string& title, const std::string& message);
    float now() const;

    std::unique_ptr<engine::AdService> service_;
    engine::LocalAdService* local_ = nullptr;
    std::function<void()> InterstitialCallback;
    std::function<void(bool)> _success;
    std::string appOpenAdUnitId_;
    std::string interstitialAdUnitId_;
    std::string rewardedAdUnitId_;
    float lastIntAdTime_ = 0.f;


    engine::TimerId interstitialRetry_;
    engine::TimerId rewardedRetry_;
};

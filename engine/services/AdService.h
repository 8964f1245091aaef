// The ad mediation service as the game sees it: app-open, interstitial and
// rewarded-video ads with load, ready, show and event callbacks. A real
// mediation SDK can stand behind this interface; LocalAdService simulates one.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AdKind { AppOpen = 0, Interstitial = 1, Rewarded = 2 };

// What the service says about one ad unit. The game reads none of the
// information records, so they are kept to a text.
enum class AdEvent {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RevenuePaid,
    RewardReceived,
};

struct AdEventInfo {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    AdEvent event = AdEvent::Loaded;
    std::string info;         // error text for failures, otherwise free text
    std::string rewardLabel;  // reward events only
    int rewardAmount = 0;     // reward events only
};

class AdService {
public:
    using InitializedHandler = std::function<void()>;
    using EventHandler = std::function<void(const AdEventInfo&)>;

    virtual ~AdService() = default;

    virtual void initialize(InitializedHandler onInitialized) = 0;
    virtual bool isInitialized() const = 0;

    // One handler per kind receives every event of that kind.
    virtual void setEventHandler(AdKind kind, EventHandler handler) = 0;

    virtual void load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool isReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void show(AdKind kind, const std::string& adUnitId) = 0;
};

}  // namespace engine

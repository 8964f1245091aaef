// A local stand-in for an ad mediation network that a player can see and use:
// ads "load" after a short delay, a shown ad is a full-screen overlay that the
// player closes, and a rewarded video counts down before it pays. Tests can
// inject load and display failures.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/services/AdService.h"

namespace engine {

class LocalAdService : public AdService {
public:
    // Runs `action` after `delaySeconds` of game time; the game wires it to the
    // engine's scheduler, tests may run it by hand.
    using Scheduler = std::function<void(double delaySeconds, std::function<void()> action)>;

    static constexpr double INIT_DELAY_SECONDS = 0.5;
    static constexpr double LOAD_DELAY_SECONDS = 1.0;
    static constexpr int REWARD_COUNTDOWN_SECONDS = 5;
    static constexpr int REWARD_AMOUNT = 100;

    explicit LocalAdService(Scheduler scheduler);

    void initialize(InitializedHandler onInitialized) override;
    bool isInitialized() const override { return initialized_; }
    void setEventHandler(AdKind kind, EventHandler handler) override;
    void load(AdKind kind, const std::string& adUnitId) override;
    bool isReady(AdKind kind, const std::string& adUnitId) const override;
    void show(AdKind kind, const std::string& adUnitId) override;

    // The overlay's side: what is on screen, how long a video still runs, and
    // the player's close button.
    std::optional<AdKind> showing() const { return showing_; }
    int secondsLeft() const { return secondsLeft_; }
    bool rewardEarned() const { return rewardEarned_; }
    void close();
    // Called whenever what the overlay shows changes.
    void setPresentationListener(std::function<void()> listener) { presentationListener_ = std::move(listener); }

    // Failure injection: the next `count` loads (or shows) of a kind fail.
    void failNextLoads(AdKind kind, int count) { slot(kind).failLoads = count; }
    void failNextShows(AdKind kind, int count) { slot(kind).failShows = count; }
    int loadRequests(AdKind kind) const { return slot(kind).loadRequests; }
    int shows(AdKind kind) const { return slot(kind).shows; }

private:
    struct Slot {
        EventHandler handler;
        std::string adUnitId;
        bool loading = false;
        bool ready = false;
        int failLoads = 0;
        int failShows = 0;
        int loadRequests = 0;
        int shows = 0;
    };

    Slot& slot(AdKind kind) { return slots_[static_cast<std::size_t>(kind)]; }
    const Slot& slot(AdKind kind) const { return slots_[static_cast<std::size_t>(kind)]; }
    void emit(AdKind kind, AdEvent event, std::string info = {});
    void countdown(int showId);
    void presentationChanged();

    Scheduler scheduler_;
    bool initialized_ = false;
    std::array<Slot, 3> slots_;
    std::optional<AdKind> showing_;
    int secondsLeft_ = 0;
    bool rewardEarned_ = false;
    int showId_ = 0;  // tells a stale countdown tick from the current one
    std::function<void()> presentationListener_;
};

}  // namespace engine

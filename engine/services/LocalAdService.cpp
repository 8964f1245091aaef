/*
 * Simulates ad loading and showing by handing delayed actions to the scheduler and reporting
 * outcomes through emit to the handler of the ad's kind. Each kind keeps its own stock of one ad,
 * while showing_ is shared, so a single ad is on screen at a time. load fills the stock, show
 * spends it and close ends the presentation; a rewarded ad also ticks through countdown.
 */
#include "engine/services/LocalAdService.h"

namespace engine {

LocalAdService::LocalAdService(Scheduler scheduler) : scheduler_(std::move(scheduler)) {}

void LocalAdService::initialize(InitializedHandler onInitialized) {
    scheduler_(INIT_DELAY_SECONDS, [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

void LocalAdService::setEventHandler(AdKind kind, EventHandler handler) { slot(kind).handler = std::move(handler); }

void LocalAdService::load(AdKind kind, const std::string& adUnitId) {
    Slot& s = slot(kind);
    ++s.loadRequests;
    s.adUnitId = adUnitId;
    // A repeated request is still counted and updates the unit id, but starts no second timer.
    if (s.loading || s.ready) return;  // one ad per kind is kept in stock
    s.loading = true;
    scheduler_(LOAD_DELAY_SECONDS, [this, kind] {
        Slot& s = slot(kind);
        s.loading = false;
        if (s.failLoads > 0) {
            --s.failLoads;
            emit(kind, AdEvent::LoadFailed, "no fill");
            return;
        }
        s.ready = true;
        emit(kind, AdEvent::Loaded);
    });
}

bool LocalAdService::isReady(AdKind kind, const std::string& /*adUnitId*/) const { return slot(kind).ready; }

void LocalAdService::show(AdKind kind, const std::string& /*adUnitId*/) {
    Slot& s = slot(kind);
    if (!s.ready || showing_) {
        emit(kind, AdEvent::DisplayFailed, s.ready ? "another ad is showing" : "not ready");
        return;
    }
    // Spent before the injected failure is tested, so a failed display also needs a new load.
    s.ready = false;
    if (s.failShows > 0) {
        --s.failShows;
        emit(kind, AdEvent::DisplayFailed, "display failed");
        return;
    }
    ++s.shows;
    showing_ = kind;
    rewardEarned_ = false;
    secondsLeft_ = kind == AdKind::Rewarded ? REWARD_COUNTDOWN_SECONDS : 0;
    // Taken before the handler runs: if it closes the ad at once, the tick scheduled below carries
    // an outdated id and is ignored.
    const int id = ++showId_;
    emit(kind, AdEvent::Displayed);
    presentationChanged();
    if (kind == AdKind::Rewarded) scheduler_(1.0, [this, id] { countdown(id); });
}

void LocalAdService::countdown(int showId) {
    if (showId != showId_ || !showing_) return;
    // From 5, four ticks leave 4, 3, 2 and 1 and reschedule; the fifth reaches 0 and pays.
    if (--secondsLeft_ > 0) {
        scheduler_(1.0, [this, showId] { countdown(showId); });
    } else {
        rewardEarned_ = true;
        emit(AdKind::Rewarded, AdEvent::RevenuePaid);
        emit(AdKind::Rewarded, AdEvent::RewardReceived);
    }
    presentationChanged();
}

void LocalAdService::close() {
    if (!showing_) return;
    const AdKind kind = *showing_;
    showing_.reset();
    secondsLeft_ = 0;
    ++showId_;
    presentationChanged();
    emit(kind, AdEvent::Hidden);
}

void LocalAdService::emit(AdKind kind, AdEvent event, std::string info) {
    const Slot& s = slot(kind);
    if (!s.handler) return;
    AdEventInfo e;
    e.kind = kind;
    e.adUnitId = s.adUnitId;
    e.event = event;
    e.info = std::move(info);
    if (event == AdEvent::RewardReceived) {
        e.rewardLabel = "credits";
        e.rewardAmount = REWARD_AMOUNT;
    }
    s.handler(e);
}

void LocalAdService::presentationChanged() {
    if (presentationListener_) presentationListener_();
}

}  // namespace engine

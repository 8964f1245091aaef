/*
 * Keeps timed calls and coroutine routines and runs them when the frame loop calls the three step
 * methods. A timed call lives in calls_ under its id, while queue_ orders small keys by due time;
 * a key counts only while its call exists with the same due time, so cancelling never searches the
 * queue. byKeeper_ links components to their calls for bulk cancelling. Routines live in routines_
 * and are resumed by index. While iterating_ is above zero, dead entries stay in place, and
 * compact() frees them once the outermost pass ends.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameClock.h"

namespace engine {

Scheduler::Scheduler(const GameClock& clock) : clock_(clock) {}

// Destroys the coroutine frames that are still suspended; kill() empties root, so a frame it has
// destroyed is not destroyed twice.
Scheduler::~Scheduler() {
    for (auto& entry : routines_)
        if (entry->root) entry->root.destroy();
}

// Ids start at 1 and grow, so id 0 can stand for no timer, and calls due at the same time run in
// the order they were scheduled.
TimerId Scheduler::schedule(Call call) {
    const std::uint64_t id = nextCallId_++;
    queue_.push({call.due, id});
    if (call.keeper) {
        Kept& kept = byKeeper_[call.keeper];
        kept.ids.push_back(id);
        ++kept.live;
    }
    // The move comes last because the due time and the keeper are read from the call above.
    calls_.emplace(id, std::move(call));
    return {id};
}

TimerId Scheduler::after(double delaySeconds, std::function<void()> action, const Component* owner) {
    Call call;
    call.due = clock_.time() + std::max(0.0, delaySeconds);
    call.keeper = owner;
    call.action = std::move(action);
    return schedule(std::move(call));
}

TimerId Scheduler::every(double delaySeconds, double intervalSeconds, std::function<void()> action,
                         const Component* owner) {
    Call call;
    call.due = clock_.time() + std::max(0.0, delaySeconds);
    // Clamped to zero because fire() takes a negative interval to mean a single call. Zero repeats
    // once in each runTimedCalls().
    call.interval = std::max(0.0, intervalSeconds);
    call.keeper = owner;
    call.action = std::move(action);
    return schedule(std::move(call));
}

TimerId Scheduler::invoke(Component& owner, std::string_view name, double delaySeconds, double intervalSeconds) {
    // The name is checked when scheduling, so a wrong one is reported here and the caller gets the
    // empty id.
    if (!owner.messages().has(name)) {
        const std::string where = owner.isAttached() ? owner.gameObject().path() : std::string("a detached component");
        base::Log::warning("Invoke: no method named " + std::string(name) + " on " + where);
        return {};
    }
    Call call;
    call.due = clock_.time() + std::max(0.0, delaySeconds);
    call.interval = intervalSeconds < 0 ? -1 : intervalSeconds;
    call.owner = &owner;
    call.keeper = &owner;
    call.name = std::string(name);
    return schedule(std::move(call));
}

// Updates the keeper's books after one of its calls has left calls_. The call must be erased
// first, since the purge below looks ids up there to tell stale from live. With 33 ids listed, 16
// live ones trigger the purge (33 > 32) and 17 do not (33 < 34).
void Scheduler::forget(std::uint64_t, const Component* keeper) {
    if (!keeper) return;
    auto it = byKeeper_.find(keeper);
    if (it == byKeeper_.end()) return;
    Kept& kept = it->second;
    if (kept.live > 0) --kept.live;
    if (kept.live == 0) {
        byKeeper_.erase(it);
        return;
    }
    // Stale ids are dropped once they outnumber the live ones.
    if (kept.ids.size() > 32 && kept.ids.size() > 2 * kept.live)
        std::erase_if(kept.ids, [this](std::uint64_t id) { return calls_.count(id) == 0; });
}

void Scheduler::cancel(TimerId timer) {
    auto it = calls_.find(timer.id);
    if (it == calls_.end()) return;
    // Copied out before the erase, which destroys the call it is read from. The key stays in
    // queue_ and is skipped when it reaches the top.
    const Component* keeper = it->second.keeper;
    calls_.erase(it);
    forget(timer.id, keeper);
}

bool Scheduler::isPending(TimerId timer) const { return calls_.count(timer.id) != 0; }

std::optional<double> Scheduler::nextDueTime() const {
    while (!queue_.empty()) {
        const Key& key = queue_.top();
        auto it = calls_.find(key.id);
        if (it != calls_.end() && it->second.due == key.due) return key.due;
        queue_.pop();  // cancelled, or re-timed with a newer key further down
    }
    return std::nullopt;
}

// Erases the owner's calls that match and rebuilds its id list from the survivors, which also
// drops stale ids and makes the live count exact.
void Scheduler::cancelKept(const Component& owner, const std::function<bool(const Call&)>& doomed) {
    auto it = byKeeper_.find(&owner);
    if (it == byKeeper_.end()) return;
    std::vector<std::uint64_t> keep;
    for (std::uint64_t id : it->second.ids) {
        auto call = calls_.find(id);
        if (call == calls_.end()) continue;
        if (doomed(call->second))
            calls_.erase(call);
        else
            keep.push_back(id);
    }
    if (keep.empty()) {
        byKeeper_.erase(it);
    } else {
        // The size is read before the vector is moved away on the next line.
        it->second.live = keep.size();
        it->second.ids = std::move(keep);
    }
}

void Scheduler::cancelInvoke(const Component& owner) {
    // Only calls by name have call.owner set; those made by after() and every() carry just a
    // keeper and survive this.
    cancelKept(owner, [](const Call& call) { return call.owner != nullptr; });
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
    cancelKept(owner, [name](const Call& call) { return call.owner && call.name == name; });
}

bool Scheduler::isInvoking(const Component& owner) const {
    auto it = byKeeper_.find(&owner);
    if (it == byKeeper_.end()) return false;
    for (std::uint64_t id : it->second.ids) {
        auto call = calls_.find(id);
        if (call != calls_.end() && call->second.owner) return true;
    }
    return false;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    auto it = byKeeper_.find(&owner);
    if (it == byKeeper_.end()) return false;
    for (std::uint64_t id : it->second.ids) {
        auto call = calls_.find(id);
        if (call != calls_.end() && call->second.owner && call->second.name == name) return true;
    }
    return false;
}

void Scheduler::cancelOwned(const Component& owner) {
    auto it = byKeeper_.find(&owner);
    if (it == byKeeper_.end()) return;
    for (std::uint64_t id : it->second.ids) calls_.erase(id);
    byKeeper_.erase(it);
}

void Scheduler::fire(std::uint64_t id) {
    auto it = calls_.find(id);
    // An earlier call of the same batch may have cancelled this one.
    if (it == calls_.end()) return;
    Call& call = it->second;
    if (call.interval < 0) {
        // Taken out first: the call may schedule, cancel or ask about itself.
        Call once = std::move(call);
        calls_.erase(it);
        forget(id, once.keeper);
        run(once.owner, once.name, once.action);
        return;
    }
    // The next time counts from the old due time, not from now, so a late frame causes no drift.
    // With due 1.0, interval 0.5 and the clock at 1.8, the call is next due at 1.5 and runs again
    // in the next pass, then is due at 2.0.
    call.due += call.interval;
    Component* owner = call.owner;
    // Name and action are copied because the call may cancel itself, which erases the map entry
    // that `call` refers to.
    const std::string name = owner ? call.name : std::string();
    std::function<void()> action = owner ? std::function<void()>() : call.action;
    queue_.push({call.due, id});
    run(owner, name, action);
}

// With an owner the name is delivered as a message, otherwise the action is run. The owner is told
// of a failure only for calls by name; a plain call's failure is just logged, even if it has a
// keeper.
void Scheduler::run(Component* owner, const std::string& name, const std::function<void()>& action) {
    // A failing call is logged and ends there; the frame and the other calls go on.
    std::string failure;
    try {
        if (owner)
            owner->messages().deliver(*owner, name, {});
        else if (action)
            action();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an exception";
    }
    const std::string what = owner ? name + " of " + (owner->isAttached() ? owner->gameObject().path() : "a component")
                                   : std::string("a timed call");
    base::Log::error("Scheduler :: " + what + " failed: " + failure);
    if (owner) owner->onCallFailed(failure);
}

std::size_t Scheduler::runTimedCalls() {
    const std::uint64_t firstNew = nextCallId_;
    // A delay of 0.4f is about 0.400000006 as a double, so without the margin a clock at exactly
    // 0.4 would miss it.
    const double now = clock_.time() + TIME_EPSILON;
    std::vector<std::uint64_t> due;
    std::vector<Key> later;
    // Collect first so that re-scheduled repeating calls and new calls wait.
    while (!queue_.empty() && queue_.top().due <= now) {
        const Key key = queue_.top();
        queue_.pop();
        auto it = calls_.find(key.id);
        if (it == calls_.end() || it->second.due != key.due) continue;  // cancelled or stale
        if (key.id >= firstNew)
            later.push_back(key);
        else
            due.push_back(key.id);
    }
    for (const Key& key : later) queue_.push(key);
    // The calls run only now that the queue has been read, so a repeating call with interval zero
    // cannot keep the loop above going forever.
    for (std::uint64_t id : due) fire(id);
    return due.size();
}

RoutineHandle Scheduler::start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner;
    entry->root = routine.release();
    // The promise keeps a pointer into the entry. Entries are allocated one by one, so the pointer
    // holds when routines_ grows or is compacted.
    entry->root.promise().state = &entry->state;
    entry->state.current = entry->root;
    Entry& ref = *entry;
    routines_.push_back(std::move(entry));
    ++iterating_;  // keeps the entry while we look at it
    resume(ref);
    // Decided before compact(), which may free the entry.
    const RoutineHandle handle = ref.dead ? RoutineHandle{} : RoutineHandle{ref.id};
    --iterating_;
    compact();
    return handle;
}

// Runs the routine to its next suspension, then either ends it or records when it may go on.
// Callers hold iterating_ above zero, so kill() cannot free the entry while it is in use here.
void Scheduler::resume(Entry& entry) {
    entry.running = true;
    // Cleared so that a routine which suspends without naming a wait is seen below and ended.
    entry.state.wait = detail::RoutineWait::None;
    entry.state.current.resume();
    entry.running = false;
    // A frame of the routine that ended by an exception is told to its owner
    // last: the owner may stop routines, and nothing of the entry is read after.
    const std::string failure = std::exchange(entry.state.failure, {});
    Component* const failedOwner = failure.empty() ? nullptr : entry.owner;
    if (entry.state.done || entry.dead || entry.state.wait == detail::RoutineWait::None) {
        kill(entry);
    } else {
        // The frame number keeps resumeRoutines() from resuming the routine again in this frame;
        // the epoch does the same for resumeEndOfFrame().
        entry.state.frame = clock_.frameCount();
        entry.state.endOfFrameEpoch = endOfFrameEpoch_;
        if (entry.state.wait == detail::RoutineWait::GameSeconds)
            entry.state.until = clock_.time() + entry.state.seconds;
        else if (entry.state.wait == detail::RoutineWait::RealSeconds)
            entry.state.until = clock_.unscaledTime() + entry.state.seconds;
    }
    if (failedOwner) failedOwner->onCallFailed(failure);
}

// Marks the routine dead and destroys its frame, unless the frame is executing, as when a routine
// stops itself. Then resume() calls this again once control is back.
void Scheduler::kill(Entry& entry) {
    entry.dead = true;
    if (entry.running) return;  // destroyed when it suspends
    if (entry.root) {
        // The handle is emptied before the frame is destroyed, so destructors running in the frame
        // find no root left to destroy.
        Routine::Handle root = std::exchange(entry.root, {});
        root.destroy();
    }
    needsCompact_ = true;
    if (!iterating_) compact();
}

// Frees dead entries only when no pass is under way, because the passes hold indices and
// references into routines_. The order of the remaining entries is kept.
void Scheduler::compact() {
    if (!needsCompact_ || iterating_) return;
    needsCompact_ = false;
    std::erase_if(routines_, [](const auto& e) { return e->dead && !e->running; });
}

void Scheduler::stop(RoutineHandle routine) {
    for (auto& entry : routines_)
        if (entry->id == routine.id && !entry->dead) {
            kill(*entry);
            // The loop must end here, since kill() may have compacted routines_ and invalidated
            // its iterators.
            return;
        }
}

// A null owner stops the routines started without one. Raising iterating_ keeps indices steady
// while frames are destroyed.
void Scheduler::stopAll(const Component* owner) {
    ++iterating_;
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == owner && !routines_[i]->dead) kill(*routines_[i]);
    --iterating_;
    compact();
}

bool Scheduler::isRunning(RoutineHandle routine) const {
    for (const auto& entry : routines_)
        if (entry->id == routine.id) return !entry->dead;
    return false;
}

// Gives the earliest deadline on each clock and whether some routine has to be checked every
// frame.
RoutineWake Scheduler::nextRoutineWake() const {
    using detail::RoutineWait;
    RoutineWake wake;
    auto earliest = [](std::optional<double>& at, double t) { at = at ? std::min(*at, t) : t; };
    for (const auto& entry : routines_) {
        if (entry->dead) continue;
        switch (entry->state.wait) {
            case RoutineWait::GameSeconds: earliest(wake.gameTime, entry->state.until); break;
            case RoutineWait::RealSeconds: earliest(wake.realTime, entry->state.until); break;
            case RoutineWait::NextFrame:
            case RoutineWait::EndOfFrame:
            case RoutineWait::Until: wake.everyFrame = true; break;
            case RoutineWait::None: break;  // running right now
        }
    }
    return wake;
}

std::size_t Scheduler::routineCount() const {
    std::size_t n = 0;
    for (const auto& entry : routines_)
        if (!entry->dead) ++n;
    return n;
}

std::size_t Scheduler::resumeRoutines() {
    using detail::RoutineWait;
    const std::uint64_t frame = clock_.frameCount();
    // Routines started during the pass are appended past this count and left for a later frame.
    // Access is by index because such a start may reallocate the vector.
    const std::size_t count = routines_.size();
    std::size_t resumed = 0;
    ++iterating_;
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        Entry& e = *routines_[i];
        if (e.dead || e.state.frame >= frame) continue;
        bool ready = false;
        switch (e.state.wait) {
            case RoutineWait::GameSeconds: ready = clock_.time() + TIME_EPSILON >= e.state.until; break;
            case RoutineWait::RealSeconds: ready = clock_.unscaledTime() + TIME_EPSILON >= e.state.until; break;
            case RoutineWait::NextFrame: ready = true; break;
            // An empty predicate counts as fulfilled.
            case RoutineWait::Until: ready = !e.state.predicate || e.state.predicate(); break;
            case RoutineWait::EndOfFrame:
            case RoutineWait::None: break;
        }
        // Checked again because the predicate itself may have stopped the routine.
        if (ready && !e.dead) {
            resume(e);
            ++resumed;
        }
    }
    --iterating_;
    compact();
    return resumed;
}

std::size_t Scheduler::resumeEndOfFrame() {
    // Raised before the loop, so a routine that waits for the end of frame again during this pass
    // is stamped with the new epoch and skipped. Stamped 5 in pass 5, it goes on in pass 6.
    ++endOfFrameEpoch_;
    const std::size_t count = routines_.size();
    std::size_t resumed = 0;
    ++iterating_;
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        Entry& e = *routines_[i];
        if (e.dead || e.state.wait != detail::RoutineWait::EndOfFrame) continue;
        if (e.state.endOfFrameEpoch >= endOfFrameEpoch_) continue;
        resume(e);
        ++resumed;
    }
    --iterating_;
    compact();
    return resumed;
}

}  // namespace engine

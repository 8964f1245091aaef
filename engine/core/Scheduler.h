// Timed calls and routines. Timed calls run in due order once their game time
// has come (within a microsecond, so float delays such as 0.4f do not slip a
// frame); a call scheduled while timed calls run waits for the next frame, so
// a call that re-schedules itself runs at most once a frame. Calls by name are
// delivered through the owner's message table. Routines are resumed in the
// order they were started.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameClock;

struct TimerId {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerId&) const = default;
};

// What the started routines wait for, so that a loop knows when it must run the next frame.
struct RoutineWake {
    // Some routine waits for the next frame, the end of a frame or a condition: every frame counts.
    bool everyFrame = false;
    std::optional<double> gameTime;  // earliest game-clock time a routine waiting seconds is due
    std::optional<double> realTime;  // the same on the unscaled clock
};

class Scheduler {
public:
    // Two times closer than this count as equal.
    static constexpr double TIME_EPSILON = 1e-6;

    explicit Scheduler(const GameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Plain calls; with an owner they are cancelled when it is destroyed.
    TimerId after(double delaySeconds, std::function<void()> action, const Component* owner = nullptr);
    TimerId every(double delaySeconds, double intervalSeconds, std::function<void()> action,
                  const Component* owner = nullptr);
    void cancel(TimerId timer);
    bool isPending(TimerId timer) const;
    std::size_t pendingCount() const { return calls_.size(); }
    // The game time at which the earliest pending timed call is due; nothing when none is.
    std::optional<double> nextDueTime() const;

    // Calls by name, the engine side of Component::invoke. A negative interval
    // calls once. Unknown names are logged and not scheduled.
    TimerId invoke(Component& owner, std::string_view name, double delaySeconds, double intervalSeconds = -1);
    void cancelInvoke(const Component& owner);
    void cancelInvoke(const Component& owner, std::string_view name);
    bool isInvoking(const Component& owner) const;
    bool isInvoking(const Component& owner, std::string_view name) const;
    // Everything the owner scheduled, calls by name or not (it is dying).
    void cancelOwned(const Component& owner);

    // Takes the routine's frame, runs it to its first wait. Empty when it
    // ended at once.
    RoutineHandle start(Routine routine, Component* owner);
    void stop(RoutineHandle routine);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle routine) const;
    std::size_t routineCount() const;
    RoutineWake nextRoutineWake() const;

    // Frame steps, in this order within the frame. Each says how many calls
    // or routines it ran.
    std::size_t runTimedCalls();
    std::size_t resumeRoutines();
    std::size_t resumeEndOfFrame();

private:
    struct Call {
        double due = 0;
        double interval = -1;
        Component* owner = nullptr;  // for calls by name
        const Component* keeper = nullptr;  // cancelled with this one
        std::string name;
        std::function<void()> action;
    };
    struct Key {
        double due;
        std::uint64_t id;
        bool operator>(const Key& o) const { return due != o.due ? due > o.due : id > o.id; }
    };
    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        detail::RoutineState state;
        bool running = false;
        bool dead = false;
    };

    TimerId schedule(Call call);
    void forget(std::uint64_t id, const Component* keeper);
    void cancelKept(const Component& owner, const std::function<bool(const Call&)>& doomed);
    void fire(std::uint64_t id);
    void run(Component* owner, const std::string& name, const std::function<void()>& action);
    void resume(Entry& entry);
    void kill(Entry& entry);
    void compact();

    const GameClock& clock_;
    std::uint64_t nextCallId_ = 1;
    std::unordered_map<std::uint64_t, Call> calls_;
    // Holds stale keys of cancelled and re-timed calls until they reach the top;
    // nextDueTime drops them there, which changes no answer.
    mutable std::priority_queue<Key, std::vector<Key>, std::greater<>> queue_;
    // The calls each component keeps; ids of calls already run are purged lazily.
    struct Kept {
        std::vector<std::uint64_t> ids;
        std::size_t live = 0;
    };
    std::unordered_map<const Component*, Kept> byKeeper_;

    std::uint64_t nextRoutineId_ = 1;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::uint64_t endOfFrameEpoch_ = 0;
    int iterating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine

// Resumable routines as C++20 coroutines. A component member returning
// `engine::Routine` may `co_await` game seconds, real seconds, the next frame,
// the end of the frame, a condition, or another Routine (which then runs to
// its end first). Routines are started with Component::startCoroutine and run
// at once until their first wait; the scheduler owns their frames and destroys
// them when they end, are stopped, or their component dies.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

namespace detail {

enum class RoutineWait { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

// What the innermost running frame of one started routine waits for.
struct RoutineState {
    RoutineWait wait = RoutineWait::None;
    double seconds = 0;  // as asked; the scheduler turns it into `until`
    double until = 0;
    std::uint64_t frame = 0;  // frame in which it suspended
    std::uint64_t endOfFrameEpoch = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<> current;
    bool done = false;
    std::string failure;  // what an exception that ended a frame of it said, until the scheduler reads it
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        // Set once the awaiting frame is suspended on this one (this one waited on its way):
        // its end then resumes that frame. A routine that ends before its first wait hands
        // control back by returning from the co_await instead.
        bool parentSuspended = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it (at once) inside the awaiting one. Control moves between the
    // frames by plain resumes and returns, never by a transfer that needs a tail call, which
    // the browser build cannot suspend through.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    // Hands the frame over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine (for stopCoroutine); empty when nothing started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

struct WaitAwaiter {
    RoutineWait wait;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) noexcept {
        RoutineState* s = h.promise().state;
        if (!s) return false;  // not run by a scheduler: nothing to wait on
        s->wait = wait;
        s->seconds = seconds;
        s->predicate = std::move(predicate);
        s->current = h;
        return true;
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Game seconds (scaled by the time scale); always at least until the next frame.
inline detail::WaitAwaiter waitSeconds(double seconds) { return {detail::RoutineWait::GameSeconds, seconds, {}}; }
// Unscaled seconds.
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
    return {detail::RoutineWait::RealSeconds, seconds, {}};
}
inline detail::WaitAwaiter nextFrame() { return {detail::RoutineWait::NextFrame, 0, {}}; }
// After every late update of this frame (of the next one when already there).
inline detail::WaitAwaiter endOfFrame() { return {detail::RoutineWait::EndOfFrame, 0, {}}; }
// Checked once a frame from the next frame on.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {detail::RoutineWait::Until, 0, std::move(condition)};
}

}  // namespace engine

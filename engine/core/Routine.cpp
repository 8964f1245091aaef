#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "base/Log.h"

namespace engine {

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (!p.parent) {
        if (p.state) p.state->done = true;
        return;
    }
    if (p.state) p.state->current = p.parent;
    if (!p.parentSuspended) return;  // the awaiting frame goes on when its co_await returns
    // The awaiting frame goes on now; it destroys this frame when its co_await ends, so
    // nothing of this frame is touched after the resume.
    std::coroutine_handle<> parent = p.parent;
    parent.resume();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on, and the scheduler tells the
    // routine's component.
    std::string what = "an exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
        base::Log::error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        base::Log::error("Routine ended by an exception");
    }
    if (state && state->failure.empty()) state->failure = what;
}

bool Routine::await_suspend(Handle awaiting) noexcept {
    Handle child = handle_;
    promise_type& promise = child.promise();
    promise.state = awaiting.promise().state;
    promise.parent = awaiting;
    if (promise.state) promise.state->current = child;
    // The child runs until its first wait or its end. Ended, the awaiting frame goes on at
    // once; waiting, both stay suspended and the child's end resumes the awaiting frame.
    child.resume();
    if (child.done()) return false;
    promise.parentSuspended = true;
    return true;
}

}  // namespace engine

#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "base/Log.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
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

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.parent = awaiting;
    if (child.state) child.state->current = handle_;
    // Transfer into the child; it hands control back to the awaiting frame
    // from its final suspend, or leaves both suspended at its first wait.
    return handle_;
}

}  // namespace engine

/*
 * Keeps a component's lifecycle hooks in step with its enabled flag and its object's activity, and
 * passes timed calls and routines to the engine's scheduler with the component as their owner. The
 * engine is the one current at construction and must outlive the component, since the destructor
 * calls it.
 */
#include "engine/core/Component.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::Component() : engine_(&Engine::current()) {}

Component::~Component() { engine_->forgetComponent(this); }

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
    if (gameObject_ && gameObject_->activeInHierarchy()) engine_->requestRedraw();
}

void Component::refreshLive() {
    if (destroying_ || !gameObject_) return;
    // Being disabled doesn't hold back awake; only the object's activity counts.
    if (gameObject_->activeInHierarchy() && !awoken_) {
        // Set before the hook, so that a setEnabled call inside awake comes back through here
        // without running awake twice.
        awoken_ = true;
        awake();
        if (destroying_) return;
    }
    // Worked out after awake, so a change made there decides whether onEnable runs at all.
    const bool live = enabled_ && gameObject_->activeInHierarchy();
    if (live == live_) return;
    live_ = live;
    if (live_) {
        onEnable();
        // onEnable may have disabled the component again, hence the second look at live_. A
        // component that has already started is never queued again.
        if (!started_ && live_) engine_->pendingStart_.add(this);
    } else {
        onDisable();
    }
}

void Component::invoke(std::string_view name, double delaySeconds) {
    if (destroying_) return;
    engine_->scheduler().invoke(*this, name, delaySeconds);
}

void Component::invokeRepeating(std::string_view name, double delaySeconds, double intervalSeconds) {
    if (destroying_) return;
    // A negative interval is raised to zero.
    engine_->scheduler().invoke(*this, name, delaySeconds, intervalSeconds < 0 ? 0 : intervalSeconds);
}

TimerId Component::callLater(double delaySeconds, std::function<void()> action) {
    if (destroying_) return {};
    return engine_->scheduler().after(delaySeconds, std::move(action), this);
}

void Component::cancelCall(TimerId& call) {
    if (call) engine_->scheduler().cancel(call);
    call = {};
}

bool Component::isCallPending(TimerId call) const { return call && engine_->scheduler().isPending(call); }

void Component::cancelInvoke() { engine_->scheduler().cancelInvoke(*this); }

void Component::cancelInvoke(std::string_view name) { engine_->scheduler().cancelInvoke(*this, name); }

bool Component::isInvoking() const { return engine_->scheduler().isInvoking(*this); }

bool Component::isInvoking(std::string_view name) const { return engine_->scheduler().isInvoking(*this, name); }

RoutineHandle Component::startCoroutine(Routine routine) {
    // Unlike timed calls, which are refused only during destruction, a routine also needs an
    // active object; otherwise the caller gets an empty handle and a warning is logged.
    if (destroying_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        base::Log::warning("Coroutine couldn't be started because the game object '" +
                           (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive");
        return {};
    }
    return engine_->scheduler().start(std::move(routine), this);
}

void Component::stopCoroutine(RoutineHandle routine) { engine_->scheduler().stop(routine); }

void Component::stopAllCoroutines() { engine_->scheduler().stopAll(this); }

bool Component::sendMessage(std::string_view name, const MessageArg& arg) {
    return gameObject_ && gameObject_->sendMessage(name, arg);
}

}  // namespace engine

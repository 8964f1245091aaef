// The base of everything attached to a scene object. The engine drives a fixed
// lifecycle through non-virtual code and calls the virtual hooks:
//   awake        once, when the object is first active in the hierarchy
//                (at once when added to an active object);
//   onEnable     each time the component becomes enabled on an active object;
//   start        once, before its first update, in the frame after it was
//                first enabled (objects made during a frame start next frame);
//   update, lateUpdate   every frame while enabled on an active object;
//   onDisable    when it stops being enabled on an active object;
//   onDestroy    when destroyed (only if it was ever awake);
//   onApplicationPause(paused)   when the application pauses and resumes.
// The base hooks do nothing; overrides never need to call them. Components
// that do not override update/lateUpdate cost nothing per frame.
//
// Timed calls, typed (callLater) or by name (invoke), keep running while the
// component is disabled or its object inactive, and end with the component. Routines stop when the
// object is deactivated (not when only the component is disabled) and cannot
// start on an inactive object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/MessageTable.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// The drawing toolkit's classes a component can be, one bit each. The walks
// that every frame makes over every object's components (the draw order, the
// alphas, clips and depths the panels pass down) test these bits rather than
// ask dynamic_cast.
namespace ComponentKind {
inline constexpr std::uint32_t WIDGET = 1u << 0;
inline constexpr std::uint32_t PANEL = 1u << 1;
inline constexpr std::uint32_t SPRITE = 1u << 2;
inline constexpr std::uint32_t LABEL = 1u << 3;
inline constexpr std::uint32_t TEXTURE = 1u << 4;
}  // namespace ComponentKind

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    // False only inside the constructor, before the object takes it.
    bool isAttached() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // The handlers of this component type by name (see MessageTable).
    virtual const MessageTable& messages() const { return MessageTable::empty(); }

    // Timed calls of this component's handlers by name.
    void invoke(std::string_view name, double delaySeconds);
    void invokeRepeating(std::string_view name, double delaySeconds, double intervalSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view name);
    bool isInvoking() const;
    bool isInvoking(std::string_view name) const;

    // A typed timed call, cancelled with the component: keep its id to cancel it
    // (the id is cleared) or to ask whether it is still to come.
    TimerId callLater(double delaySeconds, std::function<void()> action);
    void cancelCall(TimerId& call);
    bool isCallPending(TimerId call) const;

    RoutineHandle startCoroutine(Routine routine);
    void stopCoroutine(RoutineHandle routine);
    void stopAllCoroutines();

    // Shorthand for gameObject().sendMessage.
    bool sendMessage(std::string_view name, const MessageArg& arg = {});

    std::shared_ptr<const bool> lifeToken() const { return life_.get(); }
    bool isDestroying() const { return destroying_; }

    // The ComponentKind bits of the classes this component is.
    std::uint32_t kinds() const { return kinds_; }

protected:
    // Called by the constructor of each class that has a ComponentKind bit.
    void addKind(std::uint32_t kind) { kinds_ |= kind; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { wantsUpdate_ = false; }
    virtual void lateUpdate() { wantsLateUpdate_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // One of this component's timed calls by name, or one of its routines,
    // ended with an exception (`what` it said). The engine has logged it and
    // goes on; a component that must undo what the failed step began does it here.
    virtual void onCallFailed(std::string_view /*what*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;

    // Brings awake/onEnable/onDisable in line with the current state.
    void refreshLive();

    Engine* engine_;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // onEnable delivered and not yet undone
    bool started_ = false;
    bool destroying_ = false;
    bool wantsUpdate_ = true;  // cleared by the base hooks the first time they run
    bool wantsLateUpdate_ = true;
    int startSlot_ = -1;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    std::uint32_t kinds_ = 0;
    LifeToken life_;
};

}  // namespace engine

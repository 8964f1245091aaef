// A reference to a scene object or component that reads as gone (null) once
// the engine has destroyed what it points to. Copyable; never owns.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : target_(target) {
        if (target) alive_ = target->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other) : target_(other.target_), alive_(other.alive_) {}

    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        alive_.reset();
    }
    // True for a reference that once pointed at something now destroyed.
    bool expired() const { return alive_ && !*alive_; }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class WeakRef;
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// The liveness flag shared by an object and its weak references: made on the
// first weak reference, flipped to false when the owner dies.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    ~LifeToken() {
        if (alive_) *alive_ = false;
    }
    std::shared_ptr<const bool> get() const {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }

private:
    mutable std::shared_ptr<bool> alive_;
};

}  // namespace engine

// One run of the game: the state the player's systems keep between calls. The
// player's record, the level economy, the shoe and the results drawn from it,
// whether a round charged in an earlier run was refunded, and the state each
// feature keeps (leaderboards, happy hours, the feature locker, the host's
// services, the single-instance lookups), held by type so that a lower layer
// owns the state of a higher one without naming it.
//
// The session belongs to the engine it runs on: the host opens it when it
// starts (or it opens at the first ask), and it ends after every object of
// that engine. A new engine, as every test builds, starts a new session, so
// nothing carries over from one run to the next.
#pragma once

#include <memory>
#include <vector>

#include "base/Random.h"
#include "engine/core/HostState.h"
#include "engine/core/WeakRef.h"
#include "rules/Economy.h"
#include "rules/SavedShoe.h"
#include "rules/Shoe.h"

namespace engine {
class Engine;
}

namespace halvorn::storage {

class Player;

class GameSession : public engine::HostState {
public:
    GameSession();
    ~GameSession() override;

    // The session of the current engine, opened at the first ask.
    static GameSession& current();
    // The same, or none when no engine runs (a tool that reads the record alone).
    static GameSession* running();
    // A fresh session on `engine`, ending the one it had (the host at its
    // start; a test that starts the game again on the same engine).
    static GameSession& open(engine::Engine& engine);

    // The player's record this run plays, made at the first ask (it takes its
    // dates from the engine's wall clock). The scenes hand it to the host.
    // The account that wraps it (every change to what the player owns) lives
    // beside it here.
    Player& player();

    // The level table's values at the player's level.
    Economy& economy() { return economy_; }

    // The table's shoe, made at the first ask: it draws from the shared
    // generator, so it is made when the table first needs it, as before.
    Shoe& shoe();
    bool hasShoe() const { return shoe_ != nullptr; }
    // The shoe was filled and burned once in this run (a table built again,
    // after a scene load, goes on with the same shoe).
    bool shoeFilled = false;
    // The results of the current shoe, replayed into a history panel built again.
    SavedShoe& savedShoe() { return savedShoe_; }
    // The stakes of a round an earlier run charged and did not settle were
    // looked for (and refunded) once in this run.
    bool roundInFlightChecked = false;

    // The generator of the display's small random choices (decorative stack
    // heights, coin jitter), made at the first ask from the shared generator's
    // seed; its own, so that what is shown never moves the shoe's draws.
    base::Random& presentationRandom();

    // The state a feature keeps for the run, of a type the feature defines:
    // made (value-initialised) at the first ask, ended with the session in
    // the reverse order of making.
    template <class T>
    T& get() {
        for (const Slot& slot : slots_)
            if (slot.type == &TypeTag<T>::id) return *static_cast<T*>(slot.state.get());
        T* made = new T();  // before the slot: making it may ask for other states
        slots_.push_back(Slot{&TypeTag<T>::id, Owned(made, [](void* p) { delete static_cast<T*>(p); })});
        return *made;
    }

    // The object a single-instance lookup of type T found or registered in
    // this session (a weak reference: it reads as gone once the object is).
    template <class T>
    engine::WeakRef<T>& instanceOf() {
        return get<Instance<T>>().ref;
    }

    // The same object of the running session; none when no engine runs.
    template <class T>
    static T* runningInstanceOf() {
        GameSession* session = running();
        return session ? session->instanceOf<T>().get() : nullptr;
    }

private:
    template <class T>
    struct Instance {
        engine::WeakRef<T> ref;
    };
    // One address per type, the same in every file: a slot's key.
    template <class T>
    struct TypeTag {
        static constexpr char id = 0;
    };
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        const char* type;
        Owned state;
    };

    Economy economy_;
    SavedShoe savedShoe_;
    std::unique_ptr<Shoe> shoe_;
    std::unique_ptr<base::Random> presentationRandom_;
    std::unique_ptr<Player> player_;
    std::vector<Slot> slots_;
};

}  // namespace halvorn::storage

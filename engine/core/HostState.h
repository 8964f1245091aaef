// What the host of an engine keeps for as long as that engine runs (a game's
// session of play). The engine holds one and destroys it after every object,
// so components may still reach it from their last hooks; the engine knows
// nothing else of it.
#pragma once

namespace engine {

class HostState {
public:
    HostState() = default;
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;
    virtual ~HostState() = default;
};

}  // namespace engine

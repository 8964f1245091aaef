// The game's scenes by build index: the loading scene (0) and the game scene (1).
#pragma once

namespace engine {
class Engine;
}

// Registers both scenes and the templates they instantiate with the engine.
void registerScenes(engine::Engine& engine);

// Forgets every process-wide state of the game, as at a fresh process start:
// the host's services, the table's shoe and history, the scene assets and the
// last round reported to the driver (tests and benchmarks that build the game
// scene more than once in one process).
void resetGameProcessState();

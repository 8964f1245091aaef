// The game's scenes by build index: the loading scene (0) and the game scene (1).
#pragma once

namespace engine {
class Engine;
}

// Registers both scenes and the templates they instantiate with the engine.
void registerScenes(engine::Engine& engine);

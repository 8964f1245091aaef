#include "scenes/GameAssets.h"

#include <memory>

#include "engine/core/Settings.h"

namespace {

std::unique_ptr<halvorn::storage::Player>& playerSlot() {
    static std::unique_ptr<halvorn::storage::Player> player;
    return player;
}

std::unique_ptr<ApplicationConfig>& configSlot() {
    static std::unique_ptr<ApplicationConfig> config;
    return config;
}

}  // namespace

halvorn::storage::Player& GameAssets::player() {
    auto& slot = playerSlot();
    if (!slot) slot = std::make_unique<halvorn::storage::Player>();
    return *slot;
}

ApplicationConfig& GameAssets::config() {
    auto& slot = configSlot();
    if (!slot) {
        slot = std::make_unique<ApplicationConfig>();
        slot->gameName = "Baccarat";
        // The folder of the game's own look under "game/" (its colour theme and background).
        slot->gamePathName = engine::Settings::get("gamePathName", "Baccarat");
        // The shipped documents sit at the top of the data folder.
        slot->ResourcesDataPath = "";
    }
    return *slot;
}

void GameAssets::reset() {
    playerSlot().reset();
    configSlot().reset();
}

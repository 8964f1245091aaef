#include "scenes/GameAssets.h"

#include <memory>

#include "engine/core/Settings.h"
#include "storage/GameSession.h"

namespace {

struct Config {
    std::unique_ptr<ApplicationConfig> config;
};

}  // namespace

halvorn::storage::Player& GameAssets::player() { return halvorn::storage::GameSession::current().player(); }

ApplicationConfig& GameAssets::config() {
    std::unique_ptr<ApplicationConfig>& slot = halvorn::storage::GameSession::current().get<Config>().config;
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

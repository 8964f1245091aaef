#include "scenes/GameState.h"

#include <string>

#include "ads/AdManager.h"
#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/LocalAdService.h"
#include "progression/Economy.h"
#include "table/GameHistoryPanel.h"
#include "table/RoadsJson.h"
#include "ui/WindowsManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

using nlohmann::json;

namespace {

json nameOrNull(const engine::GameObject* object) { return object ? json(object->name()) : json(nullptr); }

json adShowing() {
    AdManager* manager = AdManager::Instance();
    const engine::LocalAdService* ads = manager ? manager->localService() : nullptr;
    if (!ads || !ads->showing()) return nullptr;
    switch (*ads->showing()) {
        case engine::AdKind::AppOpen: return "app_open";
        case engine::AdKind::Interstitial: return "interstitial";
        case engine::AdKind::Rewarded: return "rewarded";
    }
    return nullptr;
}

}  // namespace

GameState::GameState(engine::Engine& engine) : engine_(engine) {}

json GameState::report() {
    json state;
    const std::string& scene = engine_.sceneManager().activeScene().name();
    state["scene"] = scene == GameScene::NAME ? GameScene::NAME : LoadingScene::NAME;

    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    state["credits"] = player ? player->credits().toString() : "0";
    state["experience"] = player ? player->experience().toString() : "0";
    state["level"] = player ? player->level : 1;
    state["xp_needed"] = Economy::xpNeeded;

    const auto* windows = engine_.findObjectOfType<WindowsManager>();
    state["window"] = windows ? nameOrNull(windows->displayedWindow()) : json(nullptr);
    json queue = json::array();
    if (windows)
        for (const WindowAttributes& entry : windows->queuedWindows())
            if (const engine::GameObject* window = entry.windowObject.get()) queue.push_back(window->name());
    state["queue"] = queue;

    const engine::GameObject* tutorial = engine_.findByName("TutorialText");
    state["tutorial"] = tutorial != nullptr && tutorial->activeInHierarchy();
    state["ad"] = adShowing();

    const auto* history = engine_.findObjectOfType<GameHistoryPanel>(true);
    state["roads"] = history ? roadsToJson(history->history()) : json(nullptr);
    return state;
}

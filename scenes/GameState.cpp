/*
 * Assembles one JSON snapshot of the running game by asking the engine, the player's record, the
 * table, the popups and several other scenes' reports. The helpers in the anonymous namespace each
 * turn one subject into JSON and accept that it may be absent, so report() can run before a table
 * or a player exists and then gives defaults or null. Some parts sit under a key of their own;
 * others are merged at the top level, where a later part that reuses a key replaces the earlier
 * value. Between calls only the engine reference is kept.
 */
#include "scenes/GameState.h"

#include <string>

#include "ads/AdManager.h"
#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/services/LocalAdService.h"
#include "rules/Economy.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "app/SetLanguageFromOS.h"
#include "table/Baccarat.h"
#include "table/GameHistoryPanel.h"
#include "table/GeneralCoinStackManager.h"
#include "table/ResourceManager.h"
#include "table/TablePresenter.h"
#include "rules/RoadsJson.h"
#include "ui/WindowsManager.h"
#include "scenes/EconomyState.h"
#include "scenes/FeatureState.h"
#include "scenes/GameScene.h"
#include "ui/UISavedLayoutsManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/OddsScene.h"
#include "scenes/RoadsBandScene.h"
#include "scenes/RoundRecorder.h"
#include "scenes/SocialState.h"
#include "scenes/SqueezeState.h"
#include "scenes/StoreState.h"
#include "storage/GameSession.h"

using nlohmann::json;

namespace {

json nameOrNull(const engine::GameObject* object) { return object ? json(object->name()) : json(nullptr); }

json cards(const std::vector<TableCard>& hand) {
    // Starts as an array on purpose: a default json is null, so an empty hand would otherwise come
    // out as null instead of [].
    json out = json::array();
    for (const TableCard& card : hand) out.push_back(card.card);
    return out;
}

// The same keys are written with or without a table. When `table` is null, the pointers derived
// from it are null too and each line picks its fallback: no stakes, a bet of "100" and a locked
// game.
json tableState(Baccarat* table) {
    json state;
    // Amounts leave as the Decimal's own text instead of JSON numbers, so no floating-point
    // rounding is added here.
    const auto money = [](const base::Decimal& value) { return value.toString(); };
    const TableBets* bets = table ? &table->bets() : nullptr;
    state["total_bet"] = bets ? money(bets->totalBet) : "0";
    state["bet"] = bets ? money(bets->bet) : "100";
    state["locked"] = table ? table->isGameLocked() : true;
    state["betting_disabled"] = bets ? bets->isBettingDisabled : false;
    // The order must follow the bet numbers, since the index also picks the amount in
    // playerBetAmount. The array takes its length from BET_CHOICES_NUMBER, so raising that
    // constant without adding a name compiles but leaves a null pointer to be used as a key.
    static constexpr const char* SPOTS[BET_CHOICES_NUMBER] = {"player",      "banker",      "tie",
                                                              "player_pair", "banker_pair", "natural"};
    json stakes;
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot)
        stakes[SPOTS[spot]] = bets ? money(bets->playerBetAmount[spot]) : "0";
    state["stakes"] = stakes;
    TablePresenter* shown = table ? &table->view() : nullptr;
    const engine::GameObject* deal = shown ? shown->dealButton.get() : nullptr;
    const engine::ui::Label* label = shown ? shown->dealButtonLabel.get() : nullptr;
    state["deal_button"] = {{"visible", deal != nullptr && deal->activeInHierarchy()},
                            {"enabled", shown != nullptr && shown->isDealEnabled()},
                            {"label", label ? json(label->text()) : json(nullptr)}};
    // The chip-value flyout's entries, first to last: whether the level still locks each.
    json flyoutLocked = json::array();
    // The `||` stops before the presenter is used when there is none, so the list then holds seven
    // true values.
    for (int i = 0; i < 7; ++i) flyoutLocked.push_back(shown == nullptr || shown->isFlyoutLocked(i));
    state["flyout_locked"] = flyoutLocked;
    state["shuffling"] = shown != nullptr && shown->isShuffleShown();
    state["cards_left"] = Baccarat::totalCards();
    state["game_no"] = Baccarat::gameNo();
    state["hands"] = {{"player", table ? cards(table->playerHand1()) : json::array()},
                      {"banker", table ? cards(table->dealerHand()) : json::array()}};
    return state;
}

json lastRound() {
    const std::optional<LastRound>& round = RoundRecorder::last();
    if (!round) return nullptr;
    // `result` is a single character and is wrapped in a string because the JSON library would
    // store a bare char as its integer code: 'T' would come out as 84.
    return {{"player_total", round->playerTotal},
            {"banker_total", round->bankerTotal},
            {"result", std::string(1, round->result)},
            {"player_pair", round->playerPair},
            {"banker_pair", round->bankerPair},
            {"natural", round->natural},
            {"winnings", round->winnings}};
}

json adShowing() {
    AdManager* manager = AdManager::Instance();
    const engine::LocalAdService* ads = manager ? manager->localService() : nullptr;
    // Null covers three cases alike: no ad manager, no local ad service, or no ad on screen.
    if (!ads || !ads->showing()) return nullptr;
    switch (*ads->showing()) {
        case engine::AdKind::AppOpen: return "app_open";
        case engine::AdKind::Interstitial: return "interstitial";
        case engine::AdKind::Rewarded: return "rewarded";
    }
    return nullptr;
}

// Whether the saved game stays when space runs short: "file" (a computer's disk), and in a
// browser "kept", "not_kept" or "not_asked".
const char* storageKeepingName(engine::StorageKeeping keeping) {
    switch (keeping) {
        case engine::StorageKeeping::FileOnDisk: return "file";
        case engine::StorageKeeping::Kept: return "kept";
        case engine::StorageKeeping::NotKept: return "not_kept";
        case engine::StorageKeeping::NotAsked: return "not_asked";
    }
    return "file";
}

}  // namespace

GameState::GameState(engine::Engine& engine) : engine_(engine) {}

json GameState::report() {
    json state;
    const std::string& scene = engine_.sceneManager().activeScene().name();
    // A scene other than the game scene is reported under the loading scene's name, whatever its
    // own name is.
    state["scene"] = scene == GameScene::NAME ? GameScene::NAME : LoadingScene::NAME;

    // "unreachable" while the saved record could not be read: the game then waits
    // on the loading screen and saves nothing; "pending" before it was read;
    // "unsaved" while the last save failed: the game then waits, covered, until it is written.
    const halvorn::storage::Player* record = App::created() ? App::Player() : nullptr;
    // The first matching case wins, so a failed save is reported only for a record that has been
    // loaded, and Prefs::store() is asked only once isOpen() holds.
    state["record"] = App::recordUnreachable()                                       ? "unreachable"
                      : !(record && record->loaded())                                ? "pending"
                      : engine::Prefs::isOpen() && engine::Prefs::store().saveFailed() ? "unsaved"
                                                                                       : "ok";
    state["orientation"] = layoutTypeName(UISavedLayoutsManager::currentLayoutType());
    state["layout"] = arrangementName(UISavedLayoutsManager::currentLayoutType());
    state["pointer"] = engine_.device().touchScreen() ? "touch" : "mouse";
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    // Read from the player as soon as there is one, loaded or not, so these figures mean the saved
    // game only when `record` is neither "pending" nor "unreachable".
    state["credits"] = player ? player->credits().toString() : "0";
    state["experience"] = player ? player->experience().toString() : "0";
    state["level"] = player ? player->level : 1;
    state["xp_needed"] = halvorn::storage::GameSession::current().economy().xpNeeded;

    Baccarat* table = engine_.findObjectOfType<Baccarat>(true);
    state.update(tableState(table));
    state["squeeze"] = SqueezeState::report(table);
    state["last_round"] = lastRound();
    // The coins of a collect: shown (falling in, waiting or flying) and flying to the counter.
    const ResourceManager* display = ResourceManager::Instance();
    const GeneralCoinStackManager* coins = display ? display->collectCoins.get() : nullptr;
    state["coins"] = {{"shown", coins ? coins->coinsShown() : 0}, {"flying", coins ? coins->coinsFlying() : 0}};
    // The tip of a refused stake while it shows.
    const std::string tip = table ? table->view().tipShown() : std::string();
    state["tip"] = tip.empty() ? json(nullptr) : json(tip);

    const auto* windows = engine_.findObjectOfType<WindowsManager>();
    state["window"] = windows ? nameOrNull(windows->frontWindow()) : json(nullptr);
    // Stays an array when there is no windows manager. An entry whose window object is gone is
    // skipped, so the list can be shorter than the real queue.
    json queue = json::array();
    if (windows)
        for (const WindowAttributes& entry : windows->queuedWindows())
            if (const engine::GameObject* window = entry.windowObject.get()) queue.push_back(window->name());
    state["queue"] = queue;

    // Looked up by name, so renaming that object would turn this into a constant false without an
    // error.
    const engine::GameObject* tutorial = engine_.findByName("TutorialText");
    state["tutorial"] = tutorial != nullptr && tutorial->activeInHierarchy();
    state["ad"] = adShowing();

    const auto* history = engine_.findObjectOfType<GameHistoryPanel>(true);
    state["roads"] = history ? roadsToJson(history->history()) : json(nullptr);
    state["roads_band"] = RoadsBandScene::report(engine_);
    state["store"] = StoreState::store();
    state["iap"] = StoreState::iap();
    SocialState::addTo(state, engine_);
    state.update(EconomyState::report());
    state.update(FeatureState::report());
    state["odds"] = OddsScene::report();
    const engine::ui::Localization* texts = engine::ui::Localization::instance();
    state["language"] = texts ? texts->currentLanguage() : std::string(SetLanguageFromOS::DEFAULT_LANGUAGE);
    state["sound"] = engine_.sounds().soundOn();
    state["storage_kept"] = storageKeepingName(engine_.device().storageKeeping());
    // Null where the host cannot switch (the settings then offer no button).
    state["fullscreen"] = engine_.screen().canSwitchFullscreen() ? json(engine_.screen().fullscreen()) : json(nullptr);
    // An object from the start, so that with no sounds counted the key gives {} and not null.
    json plays = json::object();
    for (const auto& [clip, count] : engine_.sounds().playCounts()) plays[clip] = count;
    state["sounds_played"] = plays;
    return state;
}

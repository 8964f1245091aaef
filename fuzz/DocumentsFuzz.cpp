// Reads one text as each of the game's JSON documents: the knobs and the
// specials as shipped, and the purchase log and stats as the player's record
// stores them. Every accessor must answer (falling back where it must), and a
// record saved after loading must load again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Preferences.h"
#include "storage/FlatJsonObject.h"
#include "storage/JsonDictionary.h"
#include "storage/KnobsModel.h"
#include "storage/Player.h"
#include "storage/SpecialsModel.h"

namespace {

using namespace halvorn::storage;

// Every getter of a view, over every key and one level down.
void readEverything(const JsonDictionary& view, int depth) {
    for (const std::string& key : view.getKeys()) {
        (void)view.getInt(key, 1);
        (void)view.getFloat(key, 1.f);
        (void)view.getString(key, "x");
        (void)view.getBool(key);
        (void)view.getList(key);
        (void)view.getDictionary(key);
        (void)view.getEpochInUTC(key);
        if (depth > 0) readEverything(view.getJsonDictionary(key), depth - 1);
    }
}

void readKnobs(const KnobsModel& knobs) {
    (void)knobs.isPlayerCardEnabled();
    (void)knobs.getPlayerCardConfiguration();
    for (int i = -1; i < 4; ++i) {
        (void)knobs.getPlayerCardAmountByIndex(i);
        (void)knobs.getPlayerCardBonusByIndex(i);
    }
    (void)knobs.getPlayerCardLevel(49.2);
    (void)knobs.getLeaderboardConfiguration();
    (void)knobs.getUpdatePromptConfiguration();
    (void)knobs.getCouponsDefinition();
    (void)knobs.getCouponsEnabled();
    (void)knobs.getMaximumCoupons();
    (void)knobs.getCouponsRefreshTime();
    (void)knobs.getPurchaseCouponRefreshTime();
    (void)knobs.getFirstTimeBuyerCouponRefresh();
    (void)knobs.getVipEmailAddress();
    (void)knobs.getProgressiveJackpotConfiguration();
    (void)knobs.getNewsFlashConfiguration();
    (void)knobs.getLevelUpGiftConfiguration();
    (void)knobs.getBribeCycleConfiguration();
    (void)knobs.isFeatureEnabled("stairway");
    (void)knobs.getScrapbookCompletionValue();
    (void)knobs.IsRNGGodEnabled();
    (void)knobs.highBalanceThreshold();
    (void)knobs.highBalanceDrain();
    (void)knobs.ftuxBetChangeCount();
    (void)knobs.ftuxBetChangeDayTolerance();
    readEverything(knobs.getData(), 2);
}

engine::ScopedPrefs* prefs = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::Log::setSink([](base::LogLevel, std::string_view) {});
    prefs = new engine::ScopedPrefs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Shipped documents, read as the storage manager reads them.
    auto read = engine::JsonReader::readOrdered(text);
    std::shared_ptr<Json> document =
        read.ok() && read.value.is_object() ? std::make_shared<Json>(std::move(read.value)) : nullptr;
    readKnobs(KnobsModel(document));
    const SpecialsModel specials(document);
    readEverything(specials.getData(), 3);

    // A stored override of an overridable knob.
    engine::Prefs::setString("leaderboard", text);
    (void)KnobsModel(nullptr).getLeaderboardConfiguration();

    // The player's stored purchase log and stats.
    (void)parseFlatJsonObject(text);
    engine::Prefs::deleteAll();
    engine::Prefs::setInt("player_client_created", 1);
    engine::Prefs::setString("player_purchase_log", text);
    engine::Prefs::setString("player_stats", text);
    Player first;
    first.Initialize();  // loads, then saves what it read
    Player second;
    second.Initialize();
    if (second.PurchaseLog() != first.PurchaseLog() || second.PLAYER_STATS() != first.PLAYER_STATS()) std::abort();
    return 0;
}

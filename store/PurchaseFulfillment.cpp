#include "store/PurchaseFulfillment.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Preferences.h"
#include "progression/ConsolationAward.h"
#include "progression/VipHandler.h"
#include "storage/Player.h"
#include "store/PackagesManager.h"

namespace {

// The consumed ids agree with the credits they brought.
static_assert(std::string_view(PurchaseFulfillment::CONSUMED_PREF) == halvorn::storage::Player::KEYS_THAT_AGREE_WITH_CREDITS[1]);

std::vector<std::string> parseIds(const std::string& text, bool& readable) {
    std::vector<std::string> ids;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    readable = parsed.is_array() && std::all_of(parsed.begin(), parsed.end(), [](const auto& v) { return v.is_string(); });
    if (readable) {
        for (const auto& value : parsed) ids.push_back(value.get<std::string>());
        return ids;
    }
    // What can still be read counts as consumed: never paying twice matters more
    // than a word of a damaged text that happens to look like an id.
    static const std::regex WORD("[A-Za-z0-9._:-]{6,}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), WORD); it != std::sregex_iterator(); ++it)
        ids.push_back(it->str());
    return ids;
}

}  // namespace

std::vector<std::string> PurchaseFulfillment::consumedIds() {
    const std::string text = engine::Prefs::getString(CONSUMED_PREF, "[]");
    bool readable = true;
    std::vector<std::string> ids = parseIds(text, readable);
    if (!readable) {
        const std::string aside = std::string(CONSUMED_PREF) + "_unreadable";
        std::string kept = engine::Prefs::getString(aside, "");
        if (kept.find(text) == std::string::npos) kept += text;
        engine::Prefs::setString(aside, kept);
        base::Log::warning(std::string("IAPManager :: ") + CONSUMED_PREF +
                           " holds no readable list; the text is kept under " + aside +
                           " and the ids found in it still count as consumed");
        bool keptReadable = true;
        for (std::string& id : parseIds(kept, keptReadable)) ids.push_back(std::move(id));
    } else if (const std::string kept = engine::Prefs::getString(std::string(CONSUMED_PREF) + "_unreadable", "");
               !kept.empty()) {
        bool keptReadable = true;
        for (std::string& id : parseIds(kept, keptReadable)) ids.push_back(std::move(id));
    }
    return ids;
}

bool PurchaseFulfillment::isConsumed(const std::string& transactionId) {
    const std::vector<std::string> ids = consumedIds();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

std::vector<engine::StorePurchase> PurchaseFulfillment::completedButNotGranted(
    const std::vector<engine::StorePurchase>& completed, int purchasesCounted) {
    // A list that does not read (or once did not) may have lost ids: with the
    // ids it still names counted as consumed, the rest cannot be told apart
    // from purchases never granted, and nothing is paid twice.
    bool readable = true;
    parseIds(engine::Prefs::getString(CONSUMED_PREF, "[]"), readable);
    if (!readable || !engine::Prefs::getString(std::string(CONSUMED_PREF) + "_unreadable", "").empty()) {
        if (!completed.empty())
            base::Log::warning(std::string("IAPManager :: ") + CONSUMED_PREF +
                               " did not read whole; the store's completed transactions are not granted again");
        return {};
    }
    const std::vector<std::string> list = consumedIds();
    const std::set<std::string> consumed(list.begin(), list.end());
    std::size_t from = 0;
    if (static_cast<int>(consumed.size()) < purchasesCounted) {
        // The list was cut to its latest ids: what was charged before the
        // oldest id it still lists was granted then. With no id of the ledger
        // in it, nothing tells which were granted, and nothing is paid twice.
        const auto oldestListed = std::find_if(completed.begin(), completed.end(),
                                               [&](const engine::StorePurchase& p) { return consumed.count(p.transactionId); });
        if (oldestListed == completed.end()) {
            if (!completed.empty())
                base::Log::warning("IAPManager :: the record lists none of the store's " +
                                   std::to_string(completed.size()) +
                                   " completed transactions and counts more purchases than it lists; none is granted again");
            return {};
        }
        from = static_cast<std::size_t>(oldestListed - completed.begin());
    }
    std::vector<engine::StorePurchase> missing;
    for (std::size_t i = from; i < completed.size(); ++i)
        if (!consumed.count(completed[i].transactionId)) missing.push_back(completed[i]);
    return missing;
}

PurchaseFulfillment::Result PurchaseFulfillment::grant(const std::string& transactionId, const std::string& packageId,
                                                       halvorn::storage::Player& player, const base::DateTime& now) {
    Result result;
    if (isConsumed(transactionId)) {
        result.outcome = Outcome::AlreadyConsumed;
        return result;
    }
    const auto package = PackagesManager::GetPackageById(packageId);
    if (!package) return result;
    result.purchase = PurchaseModel(*package);
    PurchaseModel& purchase = result.purchase;

    // The statistics first: the VIP share is that of the level this purchase reaches.
    const float price = purchase.SalePrice();
    player.total_purchased += price;
    player.totalRevenue += static_cast<int>(std::lround(static_cast<double>(price) * 100.0));
    player.lastPurchasePrice = price;
    player.last_purchase = now;
    player.num_purchase += 1;
    player.max_item_purchased = purchase.Id();
    player.purchase_log[price] += 1;

    player.AddCredits(purchase.Credits());
    VipHandler::ProcessPurchase(purchase, player);
    // A later consolation is sized by this purchase; it is saved by the same flush.
    ConsolationAward::PurchaseSuccess(purchase.Id());

    // Only the ids of this list are kept (the unreadable text stays aside).
    std::vector<std::string> ids;
    bool readable = true;
    ids = parseIds(engine::Prefs::getString(CONSUMED_PREF, "[]"), readable);
    if (!readable) ids.clear();
    ids.push_back(transactionId);
    engine::Prefs::setString(CONSUMED_PREF, nlohmann::json(ids).dump());

    // One flush carries the goods, the statistics and the consumed id together.
    player.SaveState();
    result.outcome = engine::Prefs::store().hasUnsavedChanges() ? Outcome::NotSaved : Outcome::Granted;
    return result;
}

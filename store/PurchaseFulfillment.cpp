#include "store/PurchaseFulfillment.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Preferences.h"
#include "rules/VipTable.h"
#include "storage/Account.h"
#include "store/StoredConsolation.h"
#include "store/VipHandler.h"
#include "storage/Player.h"
#include "storage/PackagesManager.h"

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
    // Never more than the record's count of purchases says it lacks: a list that lost ids
    // to damage (kept aside unreadable and rebuilt) cannot make a granted purchase look missing.
    std::size_t consumedElsewhere = consumed.size();
    for (const engine::StorePurchase& purchase : completed)
        if (consumed.count(purchase.transactionId)) --consumedElsewhere;
    const long long lacking = static_cast<long long>(completed.size()) -
                              (static_cast<long long>(purchasesCounted) - static_cast<long long>(consumedElsewhere));
    if (lacking <= 0) return {};
    std::vector<engine::StorePurchase> missing;
    for (std::size_t i = from; i < completed.size(); ++i)
        if (!consumed.count(completed[i].transactionId)) missing.push_back(completed[i]);
    if (static_cast<long long>(missing.size()) > lacking) {
        base::Log::warning("IAPManager :: " + std::to_string(missing.size()) +
                           " completed transactions are not listed by the record, which lacks only " +
                           std::to_string(lacking) + " by its count of purchases; none is granted again");
        return {};
    }
    return missing;
}

base::Decimal PurchaseFulfillment::creditsFor(const std::string& packageId, const halvorn::storage::Player& player) {
    const auto package = PackagesManager::GetPackageById(packageId);
    if (!package) return 0;
    const PurchaseModel purchase(*package);
    const base::Decimal credits = purchase.Credits();
    if (credits <= 0) return 0;
    const int level = VipHandler::LevelAfterSpending(player, purchase.SalePrice());
    return credits + VipTable::purchaseBonus(credits.truncate().toInt64(), level);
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
    halvorn::storage::Account account(player);
    if (const base::Decimal credits = creditsFor(packageId, player); !account.fits(credits)) {
        base::Log::error("IAPManager :: transaction " + transactionId + " of " + packageId + " brings " +
                         credits.toString() + " credits, more than the " + account.room().toString() +
                         " that fit under the ceiling; it is not granted now and stays to be delivered");
        result.outcome = Outcome::NoRoom;
        return result;
    }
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
    VipHandler::ProcessPurchase(purchase, player);
    // A later consolation is sized by this purchase; it is saved by the same flush.
    StoredConsolation::raiseForPackage(purchase.Id());

    // Only the ids of this list are kept (the unreadable text stays aside).
    std::vector<std::string> ids;
    bool readable = true;
    ids = parseIds(engine::Prefs::getString(CONSUMED_PREF, "[]"), readable);
    if (!readable) ids.clear();
    ids.push_back(transactionId);
    engine::Prefs::setString(CONSUMED_PREF, nlohmann::json(ids).dump());

    // One flush carries the goods, the statistics and the consumed id together.
    const halvorn::storage::Account::Credited granted =
        account.grant(purchase.Credits() + purchase.VipContribution(), "purchase " + purchase.Id());
    result.outcome = granted.saved ? Outcome::Granted : Outcome::NotSaved;
    return result;
}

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
static_assert(std::string_view(PurchaseFulfillment::CONSUMED_PREF) == halvorn::storage::Player::KEYS_THAT_AGREE[2]);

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
    const std::vector<std::string> list = consumedIds();
    const std::set<std::string> consumed(list.begin(), list.end());
    // A record restored from an older copy lacks the latest purchases, never one between
    // two it holds: a transaction completed before the newest one the record consumed was
    // granted to this record's line when it completed, whether or not its id is still
    // listed (a list cut to its latest ids, or one that was unreadable and rebuilt).
    std::size_t from = 0;
    for (std::size_t i = completed.size(); i-- > 0;)
        if (consumed.count(completed[i].transactionId)) {
            from = i + 1;
            break;
        }
    if (from == 0 && purchasesCounted > 0 && !completed.empty()) {
        // It counts purchases but lists none of the ledger's: nothing tells which were
        // granted, and nothing is paid twice.
        base::Log::warning("IAPManager :: the record lists none of the store's " + std::to_string(completed.size()) +
                           " completed transactions and counts " + std::to_string(purchasesCounted) +
                           " purchases; none is granted again");
        return {};
    }
    // And never more than the record's count of purchases says it lacks: a list that lost
    // ids to damage cannot make a granted purchase look missing.
    std::size_t consumedElsewhere = consumed.size();
    for (const engine::StorePurchase& purchase : completed)
        if (consumed.count(purchase.transactionId)) --consumedElsewhere;
    const long long lacking = static_cast<long long>(completed.size()) -
                              (static_cast<long long>(purchasesCounted) - static_cast<long long>(consumedElsewhere));
    if (lacking <= 0) return {};
    std::vector<engine::StorePurchase> missing;
    for (std::size_t i = from; i < completed.size(); ++i)
        if (!consumed.count(completed[i].transactionId)) missing.push_back(completed[i]);
    if (static_cast<long long>(missing.size()) > lacking)
        missing.erase(missing.begin(), missing.end() - static_cast<std::ptrdiff_t>(lacking));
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

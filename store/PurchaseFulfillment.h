// Turns one charged transaction into goods exactly once: the package's credits
// and VIP share, the purchase statistics and the transaction id marked
// consumed are written in one preferences flush, before the purchase service
// is told the transaction is complete. A transaction already consumed grants
// nothing, so a delivery repeated after a stop never pays twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "engine/services/StoreService.h"
#include "store/PurchaseModel.h"

namespace halvorn::storage {
class Player;
}

class PurchaseFulfillment {
public:
    // Every consumed id is kept, however old: a ledger restored from an older
    // copy delivers again what it had not finished then.
    static constexpr const char* CONSUMED_PREF = "store_consumed_transactions";

    enum class Outcome {
        Granted,          // paid and durably recorded
        AlreadyConsumed,  // paid before; nothing granted now
        UnknownPackage,   // no package for it; nothing granted
        NoRoom,           // its credits would pass the ceiling; nothing granted, kept for later
        NotSaved,         // granted in memory, but the flush failed: not yet durable
    };

    struct Result {
        Outcome outcome = Outcome::UnknownPackage;
        PurchaseModel purchase;  // the package as granted, with its VIP share
    };

    // The consumed ids, oldest first. Unreadable text is kept aside under
    // CONSUMED_PREF + "_unreadable", and every id-like word found in it still
    // counts as consumed.
    static std::vector<std::string> consumedIds();
    static bool isConsumed(const std::string& transactionId);

    // Of the transactions a store's ledger says were completed (in the order
    // charged), those the record never granted: a record restored from an
    // older copy lacks them. A record that counts more purchases than it lists
    // ids (one written when only the latest ids were kept) is taken to hold
    // every transaction charged before the oldest one it lists; one whose list
    // did not read whole is given nothing again. When more are unlisted than
    // the record's count of purchases falls short of the ledger's (a list that
    // lost ids to damage), none is granted: which of them were granted cannot
    // be told, and nothing is paid twice.
    static std::vector<engine::StorePurchase> completedButNotGranted(
        const std::vector<engine::StorePurchase>& completed, int purchasesCounted);

    // The credits a purchase of `packageId` would add to `player`: the
    // package's and the VIP share of the level the purchase reaches; none for
    // an unknown package.
    static base::Decimal creditsFor(const std::string& packageId, const halvorn::storage::Player& player);

    // Grants the package `packageId` for `transactionId` to `player`, whole or
    // not at all: a purchase whose credits do not fit under the ceiling is
    // not granted (NoRoom) and stays to be delivered when they fit.
    static Result grant(const std::string& transactionId, const std::string& packageId,
                        halvorn::storage::Player& player, const base::DateTime& now);
};

// What the table does when one of its own steps fails with an exception: a
// round whose stakes were charged gives them back and betting opens again,
// rather than a table that waits for ever for a settlement that never comes.
#include <exception>
#include <string>

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/core/Engine.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/ChipLayout.h"
#include "table/RoundInFlight.h"
#include "table/TablePresenter.h"

using base::Decimal;

void Baccarat::onCallFailed(std::string_view what) { abandonRound(what); }

void Baccarat::abandonRound(std::string_view what) {
    if (!bets_.isBettingDisabled) {
        base::Log::error("Baccarat :: a step failed outside a round: " + std::string(what));
        return;
    }
    if (abandoningRound_) return;  // a failure while ending the round is only logged where it happened
    abandoningRound_ = true;
    try {
        // Nothing of the failed round runs after this, and the cards it drew
        // but never laid leave the count.
        engine().scheduler().cancelOwned(*this);
        stopAllCoroutines();
        // Nor does a step that waited for a squeezed card.
        round_.abandon();
        pump_.dropWaitingChips();
        forgetUnshownCards();
        // The record of the round holds the stakes charged at the deal; once
        // its returns were credited it is gone and nothing comes back twice.
        const Decimal refunded = player() ? RoundInFlight::refund(*player()) : Decimal();
        base::Log::error("Baccarat :: the round failed (" + std::string(what) + "); " +
                         base::formatNumber(refunded, "#,##0") + " credits of stakes refunded, betting opens again");
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot)
            if (ChipLayout* stack = chipStacks[spot].get(); stack && bets_.playerBetAmount[spot] > 0)
                stack->ReturnToPlayer();
        bets_.isDelayOver = true;
        view().refreshCreditDisplay();
        calcBetAmounts();
        toggleDealRebet(false);
        setupBetButtons();
    } catch (const std::exception& failure) {
        base::Log::error(std::string("Baccarat :: the failed round could not be ended: ") + failure.what());
    }
    abandoningRound_ = false;
}

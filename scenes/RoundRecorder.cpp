/*
 * Copies the table's last settled round into the game session, where last() reads it without
 * needing a recorder. lateUpdate() notices a settlement by comparing the table's count of settled
 * rounds with the count it saw before. The winnings label reads the table directly, since it can
 * show before the recorder has run.
 */
#include "scenes/RoundRecorder.h"

#include "base/Decimal.h"
#include "engine/toolkit/Label.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Localization.h"
#include "storage/GameSession.h"
#include "table/Baccarat.h"
#include "rules/PresentationText.h"

namespace {

struct Recorded {
    std::optional<LastRound> last;
};

std::optional<LastRound>& slot() { return halvorn::storage::GameSession::current().get<Recorded>().last; }

char resultLetter(ResultCode result) {
    switch (result) {
        case ResultCode::PLAYER: return 'P';
        case ResultCode::BANKER: return 'B';
        case ResultCode::DRAW: return 'T';
    }
    // Reached by a value outside the three cases, which then reads as a tie.
    return 'T';
}

}  // namespace

const std::optional<LastRound>& RoundRecorder::last() { return slot(); }

void RoundRecorder::lateUpdate() {
    const Baccarat* t = table.get();
    // Without the count check the same round would be copied again each frame. seen_ starts at 0,
    // so a table that has settled nothing leaves last() as it was.
    if (!t || t->roundsSettled() == seen_) return;
    seen_ = t->roundsSettled();
    const RoundOutcome outcome = t->lastOutcome();
    LastRound round;
    round.playerTotal = Baccarat::handTotal(t->playerHand1());
    round.bankerTotal = Baccarat::handTotal(t->dealerHand());
    round.result = resultLetter(outcome.result);
    round.playerPair = outcome.isPlayerPair;
    round.bankerPair = outcome.isBankerPair;
    round.natural = outcome.isNaturalWin;
    round.winnings = t->totalWinnings().toString();
    slot() = round;
}

void RoundWinningsLabel::onEnable() {
    engine::ui::Label* text = label.get();
    if (!text) return;
    // The effect shows in the frame the round settles, before the recorder has run: ask the table.
    const Baccarat* table = engine().findObjectOfType<Baccarat>(true);
    text->setText(table ? "+" + PresentationText::amountText(table->totalWinnings(), engine::ui::Localization::numbers()) : std::string());
}

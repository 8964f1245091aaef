#include "scenes/RoundRecorder.h"

#include "table/Baccarat.h"

namespace {

std::optional<LastRound>& slot() {
    static std::optional<LastRound> last;
    return last;
}

char resultLetter(ResultCode result) {
    switch (result) {
        case ResultCode::PLAYER: return 'P';
        case ResultCode::BANKER: return 'B';
        case ResultCode::DRAW: return 'T';
    }
    return 'T';
}

}  // namespace

const std::optional<LastRound>& RoundRecorder::last() { return slot(); }

void RoundRecorder::reset() { slot().reset(); }

void RoundRecorder::lateUpdate() {
    const Baccarat* t = table.get();
    if (!t || t->roundsSettled() == seen_) return;
    seen_ = t->roundsSettled();
    const RoundOutcome outcome = t->lastOutcome();
    LastRound round;
    round.playerTotal = Baccarat::handTotal(t->playerHand1);
    round.bankerTotal = Baccarat::handTotal(t->dealerHand);
    round.result = resultLetter(outcome.result);
    round.playerPair = outcome.isPlayerPair;
    round.bankerPair = outcome.isBankerPair;
    round.natural = outcome.isNaturalWin;
    round.winnings = t->totalWinnings.toString();
    slot() = round;
}

#include "rules/Settlement.h"

#include <algorithm>

using base::Decimal;

namespace {

SettlementStep win(std::int32_t spot, const Decimal& returned, const Decimal& shown, const Decimal& label,
                   const Decimal& dealerChips, const Decimal& stackTotal) {
    SettlementStep step;
    step.spot = spot;
    step.won = true;
    step.move = StackMove::RETURN_AFTER_PAYOUT;
    step.returned = returned;
    step.shown = shown;
    step.label = label;
    step.dealerChips = dealerChips;
    step.stackTotal = stackTotal;
    return step;
}

SettlementStep lose(std::int32_t spot) {
    SettlementStep step;
    step.spot = spot;
    return step;
}

SettlementStep push(std::int32_t spot, const Decimal& returned) {
    SettlementStep step;
    step.spot = spot;
    step.move = StackMove::RETURN_AT_ONCE;
    step.returned = returned;
    return step;
}

}  // namespace

void Settlement::add(const SettlementStep& step) {
    steps_[stepCount_++] = step;
    totalWinnings_ += step.returned;
    if (step.won) hasWin_ = true;
}

Settlement Settlement::settle(const RoundOutcome& outcome, const Stakes& stakes, const TablePayouts& payouts) {
    Decimal totalBet;
    for (const Decimal& stake : stakes) totalBet += stake;
    return settle(outcome, stakes, totalBet, payouts);
}

Settlement Settlement::settle(const RoundOutcome& outcome, const Stakes& stakes, const Decimal& totalBet,
                              const TablePayouts& payouts) {
    Settlement s;
    const Decimal cap(NATURAL_DISPLAY_CAP);

    // The natural side bet pays its tuned ratio (1.75 to 1 as shipped) on a
    // natural of either hand, the fraction of a credit dropped as for the Banker.
    const Decimal& natural = stakes[BET_CHOICE_SIDEBET];
    if (outcome.isNaturalWin && natural > Decimal()) {
        const Decimal returned = (natural + natural * payouts.naturalToOne).truncate();
        s.sideBetWinnings_ = returned - natural;
        // Only the label and the dealer's chips stop at the cap; the return does not.
        s.add(win(BET_CHOICE_SIDEBET, returned, s.sideBetWinnings_, std::min(returned, cap),
                  std::min(s.sideBetWinnings_, cap), Decimal()));
        s.naturalSideBetWon_ = true;
    } else {
        SettlementStep step = lose(BET_CHOICE_SIDEBET);
        step.label = natural;
        s.add(step);
    }

    // Each pair pays 10 to 1.
    for (const auto& [spot, isPair] : {std::pair{BET_CHOICE_PLAYER_PAIR, outcome.isPlayerPair},
                                       std::pair{BET_CHOICE_BANKER_PAIR, outcome.isBankerPair}}) {
        const Decimal& stake = stakes[spot];
        if (isPair && !stake.isZero()) {
            s.add(win(spot, stake * 11, stake * 10, stake * 11, stake * 10, stake * 11));
        } else {
            s.add(lose(spot));
        }
    }

    const Decimal& player = stakes[BET_CHOICE_PLAYER];
    const Decimal& banker = stakes[BET_CHOICE_BANKER];
    const Decimal& tie = stakes[BET_CHOICE_DRAW];
    switch (outcome.result) {
        case ResultCode::PLAYER:
            // Player pays 1 to 1.
            if (!player.isZero()) s.add(win(BET_CHOICE_PLAYER, player * 2, player, player * 2, player, player * 2));
            s.add(lose(BET_CHOICE_BANKER));
            s.add(lose(BET_CHOICE_DRAW));
            break;
        case ResultCode::BANKER:
            // Banker pays 0.95 to 1, the fraction of a credit dropped. The
            // dealer's chips count whole hundreds: 95 for every 100 staked,
            // with the commission taken per 2,000.
            if (!banker.isZero()) {
                const Decimal returned = (banker * Decimal(195, 2)).truncate();
                const Decimal dealerChips = (banker / 100 - (banker / 2000).floor()) * 100;
                s.add(win(BET_CHOICE_BANKER, returned, banker * Decimal(95, 2), returned, dealerChips,
                          banker + dealerChips));
            }
            s.add(lose(BET_CHOICE_PLAYER));
            s.add(lose(BET_CHOICE_DRAW));
            break;
        case ResultCode::DRAW: {
            // Tie pays 8 to 1, and the Player and Banker stakes come back.
            if (!tie.isZero()) s.add(win(BET_CHOICE_DRAW, tie * 9, tie * 8, tie * 9, tie * 8, (tie * 9).truncate()));
            const Decimal others = tie + stakes[BET_CHOICE_PLAYER_PAIR] + stakes[BET_CHOICE_BANKER_PAIR] + natural;
            // The push is the whole part of the total less the other stakes;
            // fractional stakes elsewhere could make that negative, and a push
            // never takes credits away.
            const Decimal pushed = std::max(totalBet.truncate() - others, Decimal());
            const Decimal toPlayer = std::min(pushed, std::max(player, Decimal()));
            s.add(push(BET_CHOICE_PLAYER, toPlayer));
            s.add(push(BET_CHOICE_BANKER, pushed - toPlayer));
            break;
        }
    }
    return s;
}

std::array<Decimal, BET_CHOICES_NUMBER> Settlement::returnBySpot() const {
    std::array<Decimal, BET_CHOICES_NUMBER> bySpot{};
    for (const SettlementStep& step : *this) bySpot[step.spot] += step.returned;
    return bySpot;
}

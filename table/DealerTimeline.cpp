/*
 * Turns a dealt round into a flat list of timed steps and plays none of them itself. Each step
 * names by index the earlier step it is timed from, so the push order matters: four chained cards
 * at indices 0 to 3, the check at 4, any third cards, then the decision.
 */
#include "table/DealerTimeline.h"

std::vector<DealerStep> DealerTimeline::plan(const DealtRound& round, std::int32_t squeezedHand) {
    using Kind = DealerStep::Kind;
    std::vector<DealerStep> steps;
    auto card = [&](std::int32_t hand, int after, double delay) {
        DealerStep step;
        step.kind = Kind::Card;
        step.hand = hand;
        step.faceDown = hand == squeezedHand;
        step.after = after;
        step.delaySeconds = delay;
        steps.push_back(step);
        return static_cast<int>(steps.size()) - 1;
    };
    // The four cards come one after another whatever lies face down.
    int last = card(PLAYER_HAND_1, -1, 0);
    last = card(BANKER_HAND, last, CARD_SECONDS);
    last = card(PLAYER_HAND_1, last, CARD_SECONDS);
    last = card(BANKER_HAND, last, CARD_SECONDS);

    DealerStep check;
    check.kind = Kind::Check;
    check.after = last;
    check.delaySeconds = CHECK_SECONDS;
    check.waitsForReveal = true;
    check.delayAfterRevealSeconds = CARD_AFTER_REVEAL_SECONDS;
    steps.push_back(check);
    const int checked = static_cast<int>(steps.size()) - 1;

    // From the drawing rules on, every step waits for the cards before it.
    const bool playerDrew = round.playerCardCount == 3;
    const bool bankerDrew = round.bankerCardCount == 3;
    double decide = 1.0;
    if (!round.outcome.isNaturalWin) {
        if (playerDrew) card(PLAYER_HAND_1, checked, CARD_SECONDS);
        if (bankerDrew) card(BANKER_HAND, checked, playerDrew ? BANKER_AFTER_PLAYER_SECONDS : CARD_SECONDS);
        // All three times run from the check, like the third cards. When both hands draw, their
        // cards come at 0.4 s and 1.2 s and the decision at 2.6 s. The 1.4 s case also covers a
        // Banker card drawn alone at 0.4 s.
        decide = !playerDrew ? 1.4 : bankerDrew ? 2.6 : 1.8;
    }
    // Only the third cards lie past the check here; the decision is pushed after this loop because
    // it keeps a longer pause after a reveal.
    for (std::size_t i = static_cast<std::size_t>(checked) + 1; i < steps.size(); ++i) {
        steps[i].waitsForReveal = true;
        steps[i].delayAfterRevealSeconds = CARD_AFTER_REVEAL_SECONDS;
    }
    DealerStep decision;
    decision.kind = Kind::Decide;
    decision.after = checked;
    decision.delaySeconds = decide;
    decision.waitsForReveal = true;
    decision.delayAfterRevealSeconds = DECIDE_AFTER_REVEAL_SECONDS;
    steps.push_back(decision);
    return steps;
}

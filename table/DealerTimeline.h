// The dealer's timeline of a dealt round: when each card is laid (face up, or
// face down for the player to squeeze), when the drawing rules are looked at,
// and when the winner is decided. The round's cards are drawn once at the deal;
// this only says when the table shows them. Each step is timed from an earlier
// one; a step that waits for a reveal holds while a card lies face down, and
// is then timed from the moment the last one turned over.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/HandRules.h"

struct DealerStep {
    enum class Kind { Card, Check, Decide };
    Kind kind = Kind::Card;
    std::int32_t hand = PLAYER_HAND_1;  // a card's hand
    bool faceDown = false;              // a card the player turns over
    int after = -1;                     // the step it is timed from; -1 is the deal itself
    double delaySeconds = 0;
    bool waitsForReveal = false;
    double delayAfterRevealSeconds = 0;
};

class DealerTimeline {
public:
    // Four cards 0.4 s apart from the deal; the drawing rules 0.8 s after the
    // fourth; a Player third card 0.4 s after them, a Banker third card 0.4 s
    // (the Player stood) or 1.2 s (it drew) after them, and the decision 1.0 s
    // after them for a natural, else 1.4 s, 1.8 s (only the Player drew) or
    // 2.6 s (both drew).
    static constexpr double CARD_SECONDS = 0.4;
    static constexpr double CHECK_SECONDS = 0.8;
    static constexpr double BANKER_AFTER_PLAYER_SECONDS = 1.2;
    // After the last squeezed card turns over.
    static constexpr double CARD_AFTER_REVEAL_SECONDS = 0.6;
    static constexpr double DECIDE_AFTER_REVEAL_SECONDS = 1.0;

    // The steps of a round, in the order they are taken; `squeezedHand` (or -1)
    // is the hand whose cards are dealt face down.
    static std::vector<DealerStep> plan(const DealtRound& round, std::int32_t squeezedHand = -1);
};

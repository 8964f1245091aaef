// The punto banco rules of one round: hand totals, naturals and pairs, the
// third-card tableau, the winner and the codes that report it. Plain code: the
// table's deal and the simulator both draw a round through dealRound().
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "rules/PlayingCard.h"

// Spot numbers: each one is both a hand number and a bet choice, and indexes
// stakes, chip stacks, highlights and win amounts.
inline constexpr std::int32_t PLAYER_HAND_1 = 0;
inline constexpr std::int32_t BANKER_HAND = 1;
inline constexpr std::int32_t DRAW_HAND = 2;
inline constexpr std::int32_t PLAYER_PAIR_HAND = 3;
inline constexpr std::int32_t BANKER_PAIR_HAND = 4;
inline constexpr std::int32_t SIDEBET_HAND = 5;

inline constexpr std::int32_t BET_CHOICE_PLAYER = 0;
inline constexpr std::int32_t BET_CHOICE_BANKER = 1;
inline constexpr std::int32_t BET_CHOICE_DRAW = 2;
inline constexpr std::int32_t BET_CHOICE_PLAYER_PAIR = 3;
inline constexpr std::int32_t BET_CHOICE_BANKER_PAIR = 4;
inline constexpr std::int32_t BET_CHOICE_SIDEBET = 5;
inline constexpr std::int32_t BET_CHOICES_NUMBER = 6;

// What a hand layout shows. A round gives each hand WON, LOST or PUSH; UNEVAL
// is the state between rounds.
enum class HandResult : std::int32_t { UNEVAL = 0, BUST = 1, LOST = 2, PUSH = 3, WON = 4, BJ = 5 };

// The result code the history records for a round.
enum class ResultCode : std::int32_t { PLAYER = 0, DRAW = 1, BANKER = 2 };

// Everything settlement needs to know about a round. The 24 combinations are
// numbered by index() so that a caller can keep one settlement per combination.
struct RoundOutcome {
    static constexpr std::int32_t COUNT = 24;

    ResultCode result = ResultCode::DRAW;
    bool isNaturalWin = false;
    bool isPlayerPair = false;
    bool isBankerPair = false;

    constexpr std::int32_t index() const {
        return static_cast<std::int32_t>(result) * 8 + (isNaturalWin ? 4 : 0) + (isPlayerPair ? 2 : 0) +
               (isBankerPair ? 1 : 0);
    }
    static constexpr RoundOutcome fromIndex(std::int32_t index) {
        return RoundOutcome{static_cast<ResultCode>(index / 8), (index & 4) != 0, (index & 2) != 0,
                            (index & 1) != 0};
    }
    friend bool operator==(const RoundOutcome&, const RoundOutcome&) = default;
};

// The cards of one round in the order they were drawn from the shoe.
struct DealtRound {
    std::array<std::int32_t, 3> playerCards{};
    std::array<std::int32_t, 3> bankerCards{};
    std::int32_t playerCardCount = 0;
    std::int32_t bankerCardCount = 0;
    std::int32_t playerTotal = 0;
    std::int32_t bankerTotal = 0;
    RoundOutcome outcome;
};

class HandRules {
public:
    // The Banker's rule when the Player drew reads the third card through
    // thirdCardKey(); this marks that the Player stood instead.
    static constexpr std::int32_t PLAYER_STOOD = -100;

    static std::int32_t handTotal(std::span<const std::int32_t> cards) {
        std::int32_t sum = 0;
        for (const std::int32_t card : cards) sum += PlayingCard::scoreOf(card);
        return sum % 10;
    }
    static constexpr bool isNatural(std::int32_t total) { return total >= 8; }
    // Same face value: two Kings are a pair, a King and a Ten are not.
    static constexpr bool isPair(std::int32_t cardA, std::int32_t cardB) {
        return PlayingCard::faceValueOf(cardA) == PlayingCard::faceValueOf(cardB);
    }
    // Two-card totals only: a natural of either hand stops the drawing.
    static constexpr bool isNaturalRound(std::int32_t playerTotal, std::int32_t bankerTotal) {
        return isNatural(playerTotal) || isNatural(bankerTotal);
    }
    // After no natural: the Player draws on 0 to 5 and stands on 6 or 7.
    static constexpr bool playerDraws(std::int32_t playerTotal) { return playerTotal <= 5; }

    // The compact form of the Player's third card score v that the Banker's
    // rule reads: v 0..9 gives 0, 0, 1, 1, 2, 2, 3, 3, -1, 0 (an 8 counts as
    // -2 and a 9 as -1 before halving toward zero).
    static constexpr std::int32_t thirdCardKey(std::int32_t score) {
        const std::int32_t k = score == 8 ? -2 : score == 9 ? -1 : score;
        return k / 2;
    }

    // The Banker's third card, after no natural. With thirdCardValue =
    // PLAYER_STOOD the Banker draws on 0 to 5; otherwise it draws when its
    // total is at most the key + 3, which is the standard tableau: 0-2 always,
    // 3 unless the Player's third card is an 8, 4 on 2-7, 5 on 4-7, 6 on 6-7.
    static constexpr bool bankerDraws(std::int32_t bankerTotal, std::int32_t thirdCardValue) {
        if (thirdCardValue == PLAYER_STOOD) return bankerTotal <= 5;
        return bankerTotal <= thirdCardValue + 3;
    }

    static constexpr ResultCode decide(std::int32_t playerTotal, std::int32_t bankerTotal) {
        if (playerTotal > bankerTotal) return ResultCode::PLAYER;
        if (playerTotal < bankerTotal) return ResultCode::BANKER;
        return ResultCode::DRAW;
    }
    static constexpr HandResult playerResult(ResultCode result) {
        return result == ResultCode::PLAYER   ? HandResult::WON
               : result == ResultCode::BANKER ? HandResult::LOST
                                              : HandResult::PUSH;
    }
    static constexpr HandResult bankerResult(ResultCode result) {
        return result == ResultCode::BANKER   ? HandResult::WON
               : result == ResultCode::PLAYER ? HandResult::LOST
                                              : HandResult::PUSH;
    }

    // Deals a whole round with draw() giving the next card of the shoe, in the
    // table's order: Player, Banker, Player, Banker, then the Player's third
    // card (drawn before the Banker's rule is read), then the Banker's.
    template <class Draw>
    static DealtRound dealRound(Draw&& draw) {
        DealtRound round;
        round.playerCards[0] = draw();
        round.bankerCards[0] = draw();
        round.playerCards[1] = draw();
        round.bankerCards[1] = draw();
        round.playerCardCount = 2;
        round.bankerCardCount = 2;
        std::int32_t player =
            addScore(PlayingCard::scoreOf(round.playerCards[0]), PlayingCard::scoreOf(round.playerCards[1]));
        std::int32_t banker =
            addScore(PlayingCard::scoreOf(round.bankerCards[0]), PlayingCard::scoreOf(round.bankerCards[1]));
        round.outcome.isPlayerPair = isPair(round.playerCards[0], round.playerCards[1]);
        round.outcome.isBankerPair = isPair(round.bankerCards[0], round.bankerCards[1]);
        round.outcome.isNaturalWin = isNaturalRound(player, banker);
        if (!round.outcome.isNaturalWin) {
            std::int32_t thirdCardValue = PLAYER_STOOD;
            if (playerDraws(player)) {
                const std::int32_t third = draw();
                round.playerCards[round.playerCardCount++] = third;
                const std::int32_t score = PlayingCard::scoreOf(third);
                player = addScore(player, score);
                thirdCardValue = thirdCardKey(score);
            }
            if (bankerDraws(banker, thirdCardValue)) {
                const std::int32_t third = draw();
                round.bankerCards[round.bankerCardCount++] = third;
                banker = addScore(banker, PlayingCard::scoreOf(third));
            }
        }
        round.playerTotal = player;
        round.bankerTotal = banker;
        round.outcome.result = decide(player, banker);
        return round;
    }

private:
    // A total plus one card's score, modulo 10 (both are below 10).
    static constexpr std::int32_t addScore(std::int32_t total, std::int32_t score) {
        const std::int32_t sum = total + score;
        return sum >= 10 ? sum - 10 : sum;
    }
};

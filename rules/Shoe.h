// The table's shoe: eight decks as the card indexes 0 to 415 in a RandomSet,
// the cards-left count the player sees, the rounds dealt from it, the
// reshuffle rule and the burn that opens every shoe.
#pragma once

#include <array>
#include <cstdint>

#include "rules/PlayingCard.h"
#include "rules/RandomSet.h"

class Shoe {
public:
    static constexpr std::int32_t NUM_DECKS = 8;
    static constexpr std::int32_t NUM_CARDS = PlayingCard::NUM_SUITS * NUM_DECKS * PlayingCard::NUM_FACE_VALUES;
    // A round takes at most six cards, so a shoe with more never runs dry.
    static constexpr std::int32_t RESHUFFLE_AT_OR_BELOW = 6;
    static constexpr std::int32_t MAX_BURN = 10;

    explicit Shoe(base::Random& random = base::Random::shared()) : deck_(random) {}

    // Fills an empty shoe with every card (0 to 415) and shows 416 cards left.
    void fill();
    // Fills the shoe with exactly these cards, counted by face value (0 ace …
    // 12 king): the k-th card of face value r is the index r + 13k, so any
    // count can be held and every index still names its face value.
    void fillWith(const std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES>& cardsByRank);

    // Takes the next card (an index from 0 to 415) and lowers the cards left.
    std::int32_t draw() {
        --totalCards_;
        return deck_.roll(false);
    }
    // A round is drawn whole when it is dealt, and its cards reach the table
    // one at a time: take() draws the next card without lowering the cards
    // left, and cardShown() lowers them when a taken card is laid.
    std::int32_t take() { return deck_.roll(false); }
    void cardShown() { --totalCards_; }

    bool needsReshuffle() const { return deck_.count() <= RESHUFFLE_AT_OR_BELOW; }
    // The reshuffle rule, checked at the start of every betting phase: with
    // six cards or fewer left, every card goes back, the count shows the full
    // shoe and the round number starts again. Says whether it reshuffled; the
    // caller then clears the history and burns.
    bool reshuffleIfLow();
    // Every card drawn goes back, whatever is left: the shoe is whole again.
    void putEveryCardBack();

    // How many face-down cards follow the first burned card: Ace 1, Two to
    // Nine their own value, Ten and the court cards 10.
    static constexpr std::int32_t burnCount(std::int32_t firstCard) {
        const std::int32_t n = PlayingCard::faceValueOf(firstCard) + 1;
        return n < MAX_BURN ? n : MAX_BURN;
    }

    struct Burn {
        std::int32_t firstCard = 0;
        std::int32_t count = 0;  // the cards burned after the first
    };
    // The burn without its presentation: the first card and burnCount() more,
    // all counted off the cards left.
    Burn burnQuick();

    // The cards left as the player is shown them.
    std::int32_t totalCards() const { return totalCards_; }
    // Rounds dealt from this shoe.
    std::int32_t gameNo() const { return gameNo_; }
    void countRound() { ++gameNo_; }

    const RandomSet& deck() const { return deck_; }
    // The cards left to draw, counted by face value (0 ace … 12 king).
    std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES> cardsLeftByRank() const;

private:
    RandomSet deck_;
    std::int32_t totalCards_ = 0;
    std::int32_t gameNo_ = 0;
};

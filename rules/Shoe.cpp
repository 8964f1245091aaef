/*
 * Two counts describe one shoe: deck_ holds the cards still drawable, totalCards_ the number shown
 * to the player, and they differ between take() and cardShown(). Filling or refilling sets them
 * equal and zeroes the round number. The reshuffle rule reads deck_, not the shown count.
 */
#include "rules/Shoe.h"

void Shoe::fill() {
    deck_.clear();
    deck_.addIntRange(0, NUM_CARDS - 1);
    totalCards_ = NUM_CARDS;
    gameNo_ = 0;
}

void Shoe::fillWith(const std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES>& cardsByRank) {
    deck_.clear();
    std::int64_t most = 0;
    for (const std::int64_t count : cardsByRank) most = count > most ? count : most;
    for (std::int64_t k = 0; k < most; ++k) {
        for (std::int32_t rank = 0; rank < PlayingCard::NUM_FACE_VALUES; ++rank) {
            // With two aces and one king, pass k = 0 adds 0 and 12, and pass k = 1 adds 13.
            if (k < cardsByRank[rank]) deck_.add(static_cast<std::int32_t>(rank + k * PlayingCard::NUM_FACE_VALUES), 1);
        }
    }
    totalCards_ = deck_.count();
    gameNo_ = 0;
}

bool Shoe::reshuffleIfLow() {
    if (!needsReshuffle()) return false;
    putEveryCardBack();
    return true;
}

void Shoe::putEveryCardBack() {
    deck_.reset();
    // Counted, not set to NUM_CARDS, because fillWith() may have loaded another number of cards.
    totalCards_ = deck_.count();
    gameNo_ = 0;
}

Shoe::Burn Shoe::burnQuick() {
    Burn burn;
    burn.firstCard = draw();
    burn.count = burnCount(burn.firstCard);
    for (std::int32_t i = 0; i < burn.count; ++i) draw();
    return burn;
}

std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES> Shoe::cardsLeftByRank() const {
    std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES> counts{};
    for (const std::int32_t card : deck_.availableItems()) ++counts[PlayingCard::faceValueOf(card)];
    return counts;
}

#include "rules/Shoe.h"

void Shoe::fill() {
    deck_.clear();
    deck_.addIntRange(0, NUM_CARDS - 1);
    totalCards_ = NUM_CARDS;
    gameNo_ = 0;
}

bool Shoe::reshuffleIfLow() {
    if (!needsReshuffle()) return false;
    deck_.reset();
    totalCards_ = deck_.count();
    gameNo_ = 0;
    return true;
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

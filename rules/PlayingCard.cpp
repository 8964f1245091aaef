/*
 * Keeps a card's rank and suit within their lookup tables and names its centre picture.
 */
#include "rules/PlayingCard.h"

#include "base/Log.h"

void PlayingCard::setCard(std::int32_t card) {
    if (card < 0) {
        base::Log::warning("PlayingCard :: card index " + std::to_string(card) + " is negative, showing 0");
        card = 0;
    }
    faceValue_ = faceValueOf(card);
    suit_ = suitOf(card);
}

std::string PlayingCard::centerSpriteName() const {
    static constexpr std::array<std::string_view, 3> COURT_PREFIXES = {"jack_", "queen_", "king_"};
    std::string name;
    // Card 24 has face value 11 and suit 1, so prefix 1 gives "queen_club".
    if (faceValue_ >= 10) name = COURT_PREFIXES[faceValue_ - 10];
    name += SUIT_SPRITES[suit_];
    return name;
}

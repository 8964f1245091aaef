/*
 * Sets what a card shows and names its centre picture; each setter leaves rank and suit within
 * their tables, which the unchecked lookups rely on.
 */
#include "rules/PlayingCard.h"

#include "base/Log.h"

namespace {

std::int32_t wrap(std::int32_t value, std::int32_t size) {
    // The remainder takes the sign of the value: -1 with size 13 leaves -1, which is lifted to 12,
    // the King.
    const std::int32_t rest = value % size;
    return rest < 0 ? rest + size : rest;
}

}  // namespace

void PlayingCard::setCard(std::int32_t card) {
    if (card < 0) {
        base::Log::warning("PlayingCard :: card index " + std::to_string(card) + " is negative, showing 0");
        card = 0;
    }
    faceValue_ = faceValueOf(card);
    suit_ = suitOf(card);
}

void PlayingCard::setFaceValue(std::int32_t faceValue) { faceValue_ = wrap(faceValue, NUM_FACE_VALUES); }

void PlayingCard::setSuit(std::int32_t suit) { suit_ = wrap(suit, NUM_SUITS); }

std::string PlayingCard::centerSpriteName() const {
    static constexpr std::array<std::string_view, 3> COURT_PREFIXES = {"jack_", "queen_", "king_"};
    std::string name;
    if (faceValue_ >= 10) name = COURT_PREFIXES[faceValue_ - 10];
    name += SUIT_SPRITES[suit_];
    return name;
}

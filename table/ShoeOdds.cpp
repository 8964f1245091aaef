#include "table/ShoeOdds.h"
#include "storage/GameSession.h"

namespace {

struct Cached {
    std::optional<BaccaratOdds::Composition> cards;
    std::optional<ShoeOdds::Spots> spots;
};

// The last figures, kept for the game's session.
Cached& cached() { return halvorn::storage::GameSession::current().get<Cached>(); }

}  // namespace

ShoeOdds::Spots ShoeOdds::spotsOf(const BaccaratOdds& odds) {
    const std::array<std::int64_t, BET_CHOICES_NUMBER> wins = {
        odds.resultCount(ResultCode::PLAYER), odds.resultCount(ResultCode::BANKER), odds.resultCount(ResultCode::DRAW),
        odds.playerPairCount(),               odds.bankerPairCount(),               odds.naturalCount()};
    // Whole hundreds on every spot, so that the Banker's truncation to whole credits drops nothing.
    Stakes stakes{};
    stakes.fill(100);
    const auto returned = odds.expectedReturn(stakes);
    Spots spots;
    for (std::size_t spot = 0; spot < spots.size(); ++spot) {
        spots[spot].probability = odds.probability(wins[spot]);
        spots[spot].returned = returned[spot].toDouble();
    }
    return spots;
}

const std::optional<ShoeOdds::Spots>& ShoeOdds::ofShoe(const Shoe& shoe) {
    Cached& last = cached();
    const BaccaratOdds::Composition cards = shoe.cardsLeftByRank();
    if (last.cards != cards) {
        last.cards = cards;
        const std::optional<BaccaratOdds> odds = BaccaratOdds::compute(cards);
        last.spots = odds ? std::optional<Spots>(spotsOf(*odds)) : std::nullopt;
    }
    return last.spots;
}

const ShoeOdds::Spots& ShoeOdds::fullShoe() {
    static const Spots full = spotsOf(*BaccaratOdds::compute(Shoe::NUM_DECKS));
    return full;
}


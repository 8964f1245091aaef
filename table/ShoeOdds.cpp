/*
 * Works out each spot's chance and return, and keeps the last results in a record held by the game
 * session. ofShoe() and fullShoe() compare the present inputs with those stored and call spotsOf()
 * only on a difference.
 */
#include "table/ShoeOdds.h"
#include "storage/GameSession.h"

#include "table/PayoutKnobs.h"

namespace {

struct Cached {
    // Empty until the first query, so that query always differs and computes.
    std::optional<BaccaratOdds::Composition> cards;
    TablePayouts payouts;
    std::optional<ShoeOdds::Spots> spots;
    // The full shoe's figures at the payouts they were worked out for.
    std::optional<TablePayouts> fullPayouts;
    std::optional<ShoeOdds::Spots> full;
};

// The last figures, kept for the game's session.
Cached& cached() { return halvorn::storage::GameSession::current().get<Cached>(); }

}  // namespace

ShoeOdds::Spots ShoeOdds::spotsOf(const BaccaratOdds& odds, const TablePayouts& payouts) {
    // Listed by spot number, because the loop below pairs wins[spot] with returned[spot].
    const std::array<std::int64_t, BET_CHOICES_NUMBER> wins = {
        odds.resultCount(ResultCode::PLAYER), odds.resultCount(ResultCode::BANKER), odds.resultCount(ResultCode::DRAW),
        odds.playerPairCount(),               odds.bankerPairCount(),               odds.naturalCount()};
    // Whole hundreds on every spot, so that the Banker's truncation to whole credits drops nothing.
    Stakes stakes{};
    stakes.fill(100);
    const auto returned = odds.expectedReturn(stakes, payouts);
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
    const TablePayouts payouts = PayoutKnobs::current();
    if (last.cards != cards || last.payouts != payouts) {
        // The inputs are stored before the result is known, so a shoe with too few cards is
        // remembered as an empty answer and not computed again on the next call.
        last.cards = cards;
        last.payouts = payouts;
        const std::optional<BaccaratOdds> odds = BaccaratOdds::compute(cards);
        last.spots = odds ? std::optional<Spots>(spotsOf(*odds, payouts)) : std::nullopt;
    }
    return last.spots;
}

const ShoeOdds::Spots& ShoeOdds::fullShoe() {
    // The full shoe's counts do not depend on the payouts, so they are computed once per process
    // and a payout change only repeats the settling.
    static const BaccaratOdds odds = *BaccaratOdds::compute(Shoe::NUM_DECKS);
    Cached& c = cached();
    if (const TablePayouts now = PayoutKnobs::current(); !c.full || !c.fullPayouts || now != *c.fullPayouts) {
        c.fullPayouts = now;
        c.full = spotsOf(odds, now);
    }
    return *c.full;
}


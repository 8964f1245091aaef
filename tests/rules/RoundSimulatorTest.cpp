#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "rules/RoundSimulator.h"

namespace {

using Composition = std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES>;

// The table's own shoe dealing rounds the table's way: the reshuffle rule and
// the burn before each round, or with fixed cards every card back each round.
class TableDeal {
public:
    explicit TableDeal(std::uint64_t seed) : random_(seed), shoe_(random_) {
        shoe_.fill();
        shoe_.burnQuick();
        ++shoes_;
    }
    TableDeal(std::uint64_t seed, const Composition& cards) : random_(seed), shoe_(random_), fixed_(true) {
        shoe_.fillWith(cards);
    }
    // The shoe draws from the generator beside it.
    TableDeal(const TableDeal&) = delete;
    TableDeal& operator=(const TableDeal&) = delete;
    DealtRound next() {
        if (fixed_) {
            shoe_.putEveryCardBack();
            ++shoes_;
        } else if (shoe_.reshuffleIfLow()) {
            shoe_.burnQuick();
            ++shoes_;
        }
        return HandRules::dealRound([this] { return shoe_.draw(); });
    }
    const Shoe& shoe() const { return shoe_; }
    std::int64_t shoes() const { return shoes_; }

private:
    base::Random random_;
    Shoe shoe_;
    bool fixed_ = false;
    std::int64_t shoes_ = 0;
};

void expectSameRound(const DealtRound& simulated, const DealtRound& dealt, std::int64_t round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(simulated.playerCardCount, dealt.playerCardCount);
    ASSERT_EQ(simulated.bankerCardCount, dealt.bankerCardCount);
    ASSERT_EQ(simulated.playerCards, dealt.playerCards);
    ASSERT_EQ(simulated.bankerCards, dealt.bankerCards);
    ASSERT_EQ(simulated.playerTotal, dealt.playerTotal);
    ASSERT_EQ(simulated.bankerTotal, dealt.bankerTotal);
    ASSERT_EQ(simulated.outcome, dealt.outcome);
}

struct ShoeCase {
    const char* name;
    std::uint64_t seed;
    bool fixed;
    Composition cards;
};

const ShoeCase SHOES[] = {
    {"eight decks", 1, false, {}},
    {"eight decks, another seed", 20'240'611, false, {}},
    {"six cards", 7, true, {1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0}},
    {"a shoe half used", 5, true, {12, 10, 9, 14, 11, 16, 15, 28, 30, 13, 17, 20, 13}},
    {"the most cards", 9, true, {96, 96, 96, 96, 96, 96, 96, 96, 96, 96, 96, 96, 96}},
};

RoundSimulator simulatorFor(base::Random& random, const ShoeCase& shoe) {
    return shoe.fixed ? RoundSimulator(random, shoe.cards) : RoundSimulator(random);
}

TableDeal tableFor(const ShoeCase& shoe) {
    return shoe.fixed ? TableDeal(shoe.seed, shoe.cards) : TableDeal(shoe.seed);
}

}  // namespace

// Round by round the simulator deals the cards the table's shoe deals from the
// same seed, over many shoes, reshuffles and burns.
TEST(RoundSimulatorTest, PlaysTheRoundsOfTheTablesShoe) {
    for (const ShoeCase& shoe : SHOES) {
        SCOPED_TRACE(shoe.name);
        base::Random random(shoe.seed);
        RoundSimulator simulator = simulatorFor(random, shoe);
        TableDeal table = tableFor(shoe);
        for (std::int64_t round = 0; round < 4'000; ++round) {
            expectSameRound(simulator.playRound(), table.next(), round);
            if (!shoe.fixed) {
                ASSERT_EQ(simulator.cardsLeft(), table.shoe().totalCards()) << round;
            }
        }
        EXPECT_EQ(simulator.shoesStarted(), table.shoes());
    }
}

// Runs of rounds tallied at once count the outcomes of the same rounds, and
// the rounds dealt one at a time between them go on where the runs stopped.
TEST(RoundSimulatorTest, TalliedRunsPlayTheSameRoundsAsSingleRounds) {
    const std::int64_t runs[] = {1, 2, 3, 17, 40, 333, 1'000, 5};
    for (const ShoeCase& shoe : SHOES) {
        SCOPED_TRACE(shoe.name);
        base::Random random(shoe.seed);
        RoundSimulator simulator = simulatorFor(random, shoe);
        TableDeal table = tableFor(shoe);
        RoundTally tally;
        RoundTally expected;
        std::int64_t round = 0;
        for (int pass = 0; pass < 6; ++pass) {
            for (const std::int64_t run : runs) {
                simulator.play(run, tally);
                for (std::int64_t i = 0; i < run; ++i, ++round) expected.add(table.next().outcome);
                ASSERT_EQ(tally.counts, expected.counts) << "after round " << round;
                ASSERT_EQ(tally.rounds, expected.rounds);
                expectSameRound(simulator.playRound(), table.next(), round++);
                expected.add(table.next().outcome);
                tally.add(simulator.playRound().outcome);
                ++round;
            }
        }
        EXPECT_EQ(tally.counts, expected.counts);
        EXPECT_EQ(simulator.shoesStarted(), table.shoes());
    }
}

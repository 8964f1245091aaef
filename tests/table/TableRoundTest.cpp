// A round driven through its rules alone, with no scene and no clock: the
// steps of the dealer's timeline taken in order, the squeezed cards holding
// the steps after them until the last one turns over, and a round that stops
// half laid leaving the shoe's count right.
#include "table/TableRound.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// Card indices by face (0 is an ace) and suit.
constexpr std::int32_t card(int face, int suit = 0) { return suit * PlayingCard::NUM_FACE_VALUES + face; }

class TableRoundTest : public ::testing::Test {
protected:
    // Player 4 and 5 (a natural 9), Banker a pair of twos (4).
    void deal(std::int32_t squeezed) {
        std::deque<std::int32_t> shoe = {card(3), card(1), card(4), card(1, 1)};
        round.deal(
            [shoe]() mutable {
                const std::int32_t next = shoe.front();
                shoe.pop_front();
                return next;
            },
            squeezed);
    }

    // Takes the steps due and those timed from them, in order, as the table would; held
    // steps stay with the round. Returns the kinds of the steps taken.
    std::string play(std::deque<int> due) {
        std::string taken;
        while (!due.empty()) {
            const int index = due.front();
            due.pop_front();
            if (round.holdForReveal(index)) continue;
            const DealerStep* step = round.step(index);
            if (!step) continue;
            switch (step->kind) {
                case DealerStep::Kind::Card: {
                    const std::optional<std::int32_t> next = round.nextCard(step->hand);
                    EXPECT_TRUE(next.has_value());
                    engine::GameObject* shown = engine.createObject("Card");
                    objects.push_back(shown->weak());
                    round.laid(step->hand, *next, shown->weak(), step->faceDown);
                    taken += step->hand == PLAYER_HAND_1 ? 'P' : 'B';
                    break;
                }
                case DealerStep::Kind::Check:
                    round.check();
                    taken += 'C';
                    break;
                case DealerStep::Kind::Decide:
                    round.decide();
                    taken += 'D';
                    break;
            }
            for (int next : round.stepsAfter(index)) due.push_back(next);
        }
        return taken;
    }

    engine::Engine engine;
    TableRound round;
    std::vector<engine::WeakRef<engine::GameObject>> objects;  // by laying order
};

TEST_F(TableRoundTest, SqueezedCardsHoldTheStepsAfterThemUntilTheLastTurnsOver) {
    deal(PLAYER_HAND_1);
    EXPECT_EQ(play({0}), "PBPB") << "the four cards come whatever lies face down";
    EXPECT_EQ(round.cardsFaceDown(), 2);
    EXPECT_EQ(round.cardsToShow(), 0);
    EXPECT_TRUE(round.isBankerPair()) << "a pair is known once its second card lies";

    std::vector<int> released;
    EXPECT_FALSE(round.reveal(BANKER_HAND, objects[1], released)) << "a face-up card turns nothing over";
    EXPECT_EQ(round.reveal(PLAYER_HAND_1, objects[0], released), 4);
    EXPECT_TRUE(released.empty()) << "one card still lies face down";
    EXPECT_FALSE(round.reveal(PLAYER_HAND_1, objects[0], released)) << "a card turns over once";
    EXPECT_EQ(round.cardsFaceDown(), 1);
    EXPECT_EQ(round.reveal(PLAYER_HAND_1, objects[2], released), 9);
    ASSERT_EQ(released.size(), 1u) << "the drawing rules waited, once";

    EXPECT_EQ(play({released.begin(), released.end()}), "CD");
    const RoundOutcome& outcome = round.lastOutcome();
    EXPECT_EQ(outcome.result, ResultCode::PLAYER);
    EXPECT_TRUE(outcome.isNaturalWin);
    EXPECT_FALSE(outcome.isPlayerPair);
    EXPECT_TRUE(outcome.isBankerPair);
}

TEST_F(TableRoundTest, ARoundStoppedHalfLaidTakesItsUnshownCardsOffTheCountAndRunsNoMoreSteps) {
    deal(-1);
    const DealerStep* first = round.step(0);
    ASSERT_NE(first, nullptr);
    round.laid(first->hand, *round.nextCard(first->hand), {}, false);
    const std::vector<int> due = round.stepsAfter(0);
    round.abandon();
    for (int index : due) EXPECT_EQ(round.step(index), nullptr) << "a timed step of a stopped round finds nothing";
    int shown = 0;
    round.forgetUnshownCards([&shown] { ++shown; });
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(round.cardsToShow(), 0);
}

}  // namespace

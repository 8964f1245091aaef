// Thousands of seeded rounds with random stakes, chips and shortcuts: after
// every round the credits are those before, less the stakes, plus what the
// settlement returns for the stakes and the outcome; the stakes always add up
// to the total; the credits never go below zero.
#include <random>

#include "tests/table/TableFixture.h"

using base::Decimal;
using table_test::TableFixture;

namespace {

class ConservationTest : public TableFixture, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    ConservationTest() : TableFixture(true, GetParam()) {}

    Decimal stakeSum() const {
        Decimal sum;
        for (const Decimal& stake : refs.table->bets().playerBetAmount) sum += stake;
        return sum;
    }

    int lastAction_ = -1;

    std::string describe() const {
        std::string d = "after action " + std::to_string(lastAction_) + ": stakes";
        for (const Decimal& x : refs.table->bets().playerBetAmount) d += " " + x.toString();
        return d + ", credits " + player.credits().toString() + ", chip " + refs.table->bets().bet.toString();
    }
    // One random betting action.
    void act(std::mt19937_64& random) {
        Baccarat& t = table();
        lastAction_ = std::uniform_int_distribution<int>(0, 13)(random);
        switch (lastAction_) {
            case 0: t.betFlyoutSelected(std::uniform_int_distribution<int>(0, std::min(6, player.level))(random)); break;
            case 1: case 2: case 3: t.betClicked(std::uniform_int_distribution<int>(0, 4)(random)); break;
            case 4: t.sideBetButtonPressed(); t.sideBetFlyoutSelected(std::uniform_int_distribution<int>(0, 6)(random)); break;
            case 5: t.doubleBetPressed(); break;
            case 6: if (t.bets().isShowingRebet) t.rebetClicked(); break;
            case 7: if (random() % 8 == 0) { t.betAllPressed(); t.betClicked(std::uniform_int_distribution<int>(0, 4)(random)); } break;
            case 8: t.clearBetClicked(); break;
            case 9: t.setMaxSideBet(); break;
            case 10: {
                // Drag a stake to another spot or off the table.
                static constexpr float spots[][2] = {{-0.3f, -0.3f}, {0.5f, -0.4f}, {0.f, 0.f}, {-1.f, 0.1f}, {1.f, 0.1f}, {0.f, 0.6f}};
                const int from = std::uniform_int_distribution<int>(0, 4)(random);
                const int to = std::uniform_int_distribution<int>(0, 5)(random);
                const engine::Vec2 a = refs.camera->worldToScreen({spots[from][0], spots[from][1], 0});
                const engine::Vec2 b = refs.camera->worldToScreen({spots[to][0], spots[to][1], 0});
                engine.input().pointerDown(a.x, a.y);
                engine.frame();
                t.spotPressed(from);
                engine.input().pointerMove(b.x, b.y);
                engine.frame();
                engine.input().pointerUp(b.x, b.y);
                break;
            }
            default: break;
        }
        engine.runFrames(std::uniform_int_distribution<int>(0, 4)(random));
    }
};

TEST_P(ConservationTest, CreditsAfterEachRoundAreBeforeLessStakesPlusReturns) {
    openTable();
    std::mt19937_64 random(GetParam());
    player.SetCredits(50'000);
    player.level = 6;
    table().calcBetAmounts();
    int rounds = 0, refused = 0;
    for (int attempt = 0; rounds < 700 && attempt < 3'000; ++attempt) {
        const int actions = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < actions; ++i) {
            act(random);
            // The stakes add up to the total after every action, or a deal
            // would charge one amount and settle another.
            ASSERT_EQ(stakeSum(), table().bets().totalBet) << describe();
        }
        engine.runFrames(20);  // chips laid, drags released
        ASSERT_EQ(stakeSum(), table().bets().totalBet) << "round " << rounds;
        if (table().bets().totalBet <= 0) continue;
        const Decimal before = credits();
        const Stakes stakes = table().bets().playerBetAmount;
        const Decimal total = table().bets().totalBet;
        const int shown = table().view().outOfCreditsShown();
        table().dealButtonPressed();
        if (!table().isRoundInProgress()) {
            // Refused for want of credits: nothing charged.
            ASSERT_GT(table().view().outOfCreditsShown(), shown);
            ASSERT_EQ(credits(), before);
            ++refused;
            table().clearBetClicked();
            continue;
        }
        ASSERT_EQ(credits(), before - total);
        finishRound();
        const Decimal returns = Settlement::settle(table().lastOutcome(), stakes, total).totalWinnings();
        ASSERT_EQ(credits(), before - total + returns) << "round " << rounds;
        ASSERT_GE(credits(), 0);
        ASSERT_FALSE(RoundInFlight::pending().has_value());
        ++rounds;
        if (credits() < 1'000) player.SetCredits(std::uniform_int_distribution<int>(1'000, 200'000)(random));
    }
    EXPECT_EQ(rounds, 700);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ConservationTest, ::testing::Values(11u, 2024u, 90210u));

}  // namespace

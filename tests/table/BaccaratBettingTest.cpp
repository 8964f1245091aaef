// The betting phase through the table's entry points: chip choice and its
// locks, stakes and the credit limit, the side-bet panel, bet all, double,
// rebet, clear and dragging stakes.
#include "tests/table/TableFixture.h"

using base::Decimal;
using table_test::TableFixture;

namespace {

class BettingTest : public TableFixture {
protected:
    // The locks and greying are worked out from level and credits by calcBetAmounts, so a test
    // that changes either and then looks at them has to call it again.
    void SetUp() override {
        openTable();
        player.SetCredits(10'000);
        table().calcBetAmounts();
    }

    // Presses a spot's stack, drags the pointer to a world point and lets go.
    void dragStake(int spot, float fromX, float fromY, float toX, float toY) {
        // Input takes screen coordinates, hence the conversion from world points. The frame after
        // pointerDown lets the engine see the press before the table is told of the spot, and the
        // frame after pointerMove lets the drag reach its target before the release. The last
        // frames let the drop finish.
        pointAt(fromX, fromY);
        const engine::Vec2 from = refs.camera->worldToScreen({fromX, fromY, 0});
        engine.input().pointerDown(from.x, from.y);
        engine.frame();
        table().spotPressed(spot);
        const engine::Vec2 to = refs.camera->worldToScreen({toX, toY, 0});
        engine.input().pointerMove(to.x, to.y);
        engine.frame();
        engine.input().pointerUp(to.x, to.y);
        engine.runFrames(3);
    }
};

TEST_F(BettingTest, FlyoutEntriesUnlockByLevelAndBetAllAtFive) {
    struct Case {
        int level;
        int unlocked;  // entries 0 .. unlocked-1 are open
        bool betAllLocked;
    };
    // Entry i is open when i is at most the level: level 1 opens entries 0 and 1, level 5 opens 0
    // to 5 and level 6 opens the seventh. Levels 4 and 5 sit on both sides of the bet-all limit.
    for (const Case c : {Case{1, 2, true}, Case{4, 5, true}, Case{5, 6, false}, Case{6, 7, false}}) {
        player.level = c.level;
        table().calcBetAmounts();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(table().view().isFlyoutLocked(i), i >= c.unlocked) << c.level << " " << i;
        EXPECT_EQ(table().view().isBetAllLocked(), c.betAllLocked) << c.level;
        EXPECT_EQ(refs.display->betInfos[6]->isLocked, c.unlocked < 7);
    }
    // An open entry above the credits is greyed.
    player.level = 6;
    // With 4,000 credits, entry 2 (1,000) can be paid and entry 3 (5,000) cannot. Level 6 has
    // opened both, so greying is tested apart from locking.
    player.SetCredits(4'000);
    table().calcBetAmounts();
    EXPECT_FALSE(table().view().isFlyoutGreyed(2));
    EXPECT_TRUE(table().view().isFlyoutGreyed(3));
}

TEST_F(BettingTest, ChipChoiceFollowsTheRackWindow) {
    auto& rack = table().gameObject().createChild("Rack")->addComponent<ChipTable>();
    table().chipTable = &rack;
    // The chosen position stays and the rack moves under it, two amounts per arrow step. The
    // second position therefore goes from 500 (entry 1) to 5,000 (entry 3) and then to 25,000.
    table().onSecondChipPressed();
    EXPECT_EQ(table().bets().bet, 500);
    table().onRightArrow();  // the chosen position now shows chip 3
    EXPECT_EQ(table().bets().bet, 5'000);
    table().onRightArrow();
    // A third step to the right changes neither the window nor the bet, which the next two checks
    // show.
    table().onRightArrow();  // stops at 2
    EXPECT_EQ(rack.currLeftMostIndx, 2);
    EXPECT_EQ(table().bets().bet, 25'000);
    table().onLeftArrow();
    EXPECT_EQ(table().bets().bet, 5'000);
    // A flyout choice does not depend on where the rack stands: entry 0 is 100 although the window
    // has moved.
    table().betFlyoutSelected(0);
    EXPECT_EQ(table().bets().bet, 100);
    EXPECT_EQ(table().bets().lastSelectedBet, 100);
}

TEST_F(BettingTest, AStakeGrowsByTheChipAndTheTotalFollows) {
    // Entry 2 is 1,000, so two taps on Player and one on Draw make 2,000 + 1,000 = 3,000. Doubling
    // that to 6,000 would still fit the 10,000 credits.
    table().betFlyoutSelected(2);
    table().betPlayerClicked();
    table().betPlayerClicked();
    table().betDrawClicked();
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_PLAYER], 2'000);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_DRAW], 1'000);
    EXPECT_EQ(table().bets().totalBet, 3'000);
    EXPECT_EQ(table().view().totalBetLabel->text(), "3,000");
    EXPECT_TRUE(table().view().isDealEnabled());
    EXPECT_FALSE(table().view().isDoubleGreyed());
    // Credits leave only at the deal.
    EXPECT_EQ(credits(), 10'000);
}

// The spot staked first wins: a tap on the other is ignored rather than moving the stake or adding
// a second one. Both orders are tried, with a clear between them.
TEST_F(BettingTest, PlayerAndBankerExcludeEachOther) {
    table().betPlayerClicked();
    table().betBankerClicked();
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 0);
    EXPECT_EQ(table().bets().totalBet, 100);
    // A clear waits until the chips are laid.
    table().clearBetClicked();
    EXPECT_EQ(table().bets().totalBet, 100);
    // Without these frames the second clear would be refused like the first, and the Player stake
    // would block the Banker tap below.
    engine.runFrames(10);
    table().clearBetClicked();
    table().betBankerClicked();
    table().betPlayerClicked();
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_PLAYER], 0);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 100);
}

TEST_F(BettingTest, CreditLimitAndLowCreditsShowTheOutOfCreditsMessage) {
    table().betFlyoutSelected(4);  // 10,000
    // A stake equal to the whole balance is accepted; the limit is crossed by the next tap, which
    // leaves the 10,000 in place.
    table().betPlayerClicked();
    EXPECT_EQ(table().view().outOfCreditsShown(), 0);
    table().betPlayerClicked();  // 20,000 would exceed the credits
    EXPECT_EQ(table().view().outOfCreditsShown(), 1);
    EXPECT_TRUE(refs.outOfCredits->activeSelf());
    EXPECT_EQ(table().bets().totalBet, 10'000);

    // Under 100 credits with nothing staked, every tap explains, even while locked.
    engine.runFrames(10);
    table().clearBetClicked();
    player.SetCredits(99);
    // The message count still rises under the lock, so the check for low credits has to come
    // before the check for the lock.
    table().enableGameLock();
    table().betDrawClicked();
    EXPECT_EQ(table().view().outOfCreditsShown(), 2);
    EXPECT_EQ(table().bets().totalBet, 0);
}

TEST_F(BettingTest, LockedTableRefusesBettingActions) {
    table().enableGameLock();
    EXPECT_TRUE(refs.blocker->activeSelf());
    // Taps, double and deal are refused while locked, and none of them may leave a stake behind.
    table().betPlayerClicked();
    table().doubleBetPressed();
    table().dealButtonPressed();
    EXPECT_EQ(table().bets().totalBet, 0);
    EXPECT_FALSE(table().isRoundInProgress());
    table().disableGameLock();
    EXPECT_FALSE(refs.blocker->activeSelf());
}

TEST_F(BettingTest, SideBetPanelOffersShareOfTheCreditsLargestFirst) {
    table().sideBetButtonPressed();
    EXPECT_TRUE(table().view().sideBetPanelOpen());
    // The shares are 100, 60, 20, 6, 2 and 1 percent of the credits, and the final 0 is the "none"
    // entry.
    const std::vector<Decimal> expected = {10'000, 6'000, 2'000, 600, 200, 100, 0};
    EXPECT_EQ(table().view().sideBetPanelEntries(), expected);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(table().bets().sideBetSetpoints[i], expected[i]);

    // 1,234,567 credits: each share rounded down to its two leading digits.
    player.SetCredits(1'234'567);
    table().calcSideBetAmounts();
    // For example, 60 percent is 740,740, cut to 740,000, and 6 percent is 74,074, cut to 74,000.
    // It is a cut, not rounding to the nearest: 20 percent is 246,913 and gives 240,000.
    const std::vector<Decimal> large = {1'200'000, 740'000, 240'000, 74'000, 24'000, 12'000, 0};
    EXPECT_EQ(table().view().sideBetPanelEntries(), large);
}

TEST_F(BettingTest, SideStakeJoinsTheTotalAndShrinksToFitTheCredits) {
    table().sideBetFlyoutSelected(1);  // 6,000
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_SIDEBET], 6'000);
    EXPECT_EQ(table().bets().totalBet, 6'000);
    table().betFlyoutSelected(3);  // 5,000 on Player leaves 5,000 for the side stake
    // 5,000 + 6,000 would be 11,000 against 10,000 credits. The main stake is kept whole and the
    // side stake gives way by 1,000.
    table().betPlayerClicked();
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_PLAYER], 5'000);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_SIDEBET], 5'000);
    EXPECT_EQ(table().bets().totalBet, 10'000);
    // Choosing "none" removes only the side stake.
    engine.runFrames(30);
    // "None" is the last entry, so its index is taken from the panel's size.
    table().sideBetFlyoutSelected(static_cast<int>(table().view().sideBetPanelEntries().size()) - 1);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_SIDEBET], 0);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_PLAYER], 5'000);
    EXPECT_EQ(table().bets().totalBet, 5'000);
}

TEST_F(BettingTest, NoSideStakeWhileItsChipsAreStillLaidRemovesIt) {
    table().sideBetFlyoutSelected(2);  // 2,000, its chips queued
    // Guards the case under test: if the chips were already laid, the removal below would take the
    // ordinary path.
    ASSERT_TRUE(table().chipPump().hasWaitingChips());
    table().sideBetFlyoutSelected(static_cast<int>(table().view().sideBetPanelEntries().size()) - 1);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_SIDEBET], 0);
    EXPECT_EQ(table().bets().totalBet, 0);
    // Were this flag left set, the next clear could take back a side stake alone, which the Draw
    // stake below would reveal.
    EXPECT_FALSE(table().bets().isClearSideBet);
    // A later clear takes every stake back, not only a side stake.
    table().betDrawClicked();
    engine.runFrames(10);
    table().clearBetClicked();
    EXPECT_EQ(table().bets().totalBet, 0);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_DRAW], 0);
}

TEST_F(BettingTest, BetAllStakesTheBalanceRoundedDownToTen) {
    player.SetCredits(1'234);
    table().betAllPressed();
    // Bet all stakes nothing by itself. It arms the next tap on a spot, so the deal stays disabled
    // until Banker is tapped; 1,234 then gives a stake of 1,230 and leaves 4 unstaked.
    EXPECT_TRUE(table().bets().playerIsMaxBetting);
    EXPECT_FALSE(table().view().isDealEnabled());
    table().betBankerClicked();
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 1'230);
    EXPECT_EQ(table().bets().totalBet, 1'230);
    EXPECT_TRUE(table().view().isDealEnabled());
    // Declining returns to the chip last chosen.
    table().clearBetClicked();
    table().betAllPressed();
    table().betAllPressed_NO();
    EXPECT_FALSE(table().bets().playerIsMaxBetting);
    EXPECT_EQ(table().bets().bet, 100);
}

TEST_F(BettingTest, DoubleNeedsTheCreditsAndWaitsAfterAPlayerTap) {
    struct Case {
        int credits;
        int expectedStake;
    };
    // Three taps of 1,000 stake 3,000, and doubling needs 6,000 in all. With 5,000 credits the
    // stake stays as it was; with exactly 6,000 it doubles.
    for (const Case c : {Case{5'000, 3'000}, Case{6'000, 6'000}}) {
        engine.runFrames(30);
        table().clearBetClicked();
        player.SetCredits(c.credits);
        table().betFlyoutSelected(2);
        for (int i = 0; i < 3; ++i) table().betBankerClicked();
        // The double follows the Banker taps at once: the wait tested below applies to a Player
        // tap.
        table().doubleBetPressed();
        EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], c.expectedStake) << c.credits;
        EXPECT_EQ(table().bets().totalBet, c.expectedStake);
        engine.advance(0.6);
    }
    // Within 0.95 s of a Player tap the double waits.
    engine.runFrames(30);
    table().clearBetClicked();
    player.SetCredits(10'000);
    // The chip is still the 1,000 chosen in the loop, so the total is 1,000 while the double waits
    // and 2,000 once a full second has passed.
    table().betPlayerClicked();
    table().doubleBetPressed();
    EXPECT_EQ(table().bets().totalBet, 1'000);
    engine.advance(1.0);
    table().doubleBetPressed();
    EXPECT_EQ(table().bets().totalBet, 2'000);
}

TEST_F(BettingTest, ClearTakesEveryStakeBack) {
    table().betPlayerClicked();
    table().betDrawClicked();
    // Puts a side stake beside the two main ones, so the clear has three spots to empty. The
    // frames that follow let the chips be laid, as a clear before that is refused.
    table().sideBetFlyoutSelected(4);
    engine.runFrames(30);
    table().clearBetClicked();
    for (const Decimal& stake : table().bets().playerBetAmount) EXPECT_EQ(stake, 0);
    EXPECT_EQ(table().bets().totalBet, 0);
    EXPECT_FALSE(table().view().isDealEnabled());
    EXPECT_TRUE(table().view().isDoubleGreyed());
}

TEST_F(BettingTest, SpotRegionsInWorldUnits) {
    struct Case {
        float x, y;
        // Expected spot index, or -1 for none: drop for spotAt called with false, drag for spotAt
        // called with true.
        int drop, drag;
    };
    // The points cover the five spots and the empty felt above and below them. Spots 0 and 1 get
    // two points apart from each other, since they reach from near the middle out to the side.
    for (const Case c : {Case{-0.3f, -0.3f, 0, 0}, Case{-1.1f, -0.1f, 0, 0}, Case{0.5f, -0.4f, 1, 1},
                         Case{1.0f, -0.2f, 1, 1}, Case{0.f, 0.f, 2, 2}, Case{0.f, 0.17f, -1, 2},
                         Case{-1.0f, 0.1f, 3, 3}, Case{1.0f, 0.1f, 4, 4}, Case{0.f, 0.5f, -1, -1},
                         Case{0.f, -0.6f, -1, -1}})
        EXPECT_EQ(Baccarat::spotAt({c.x, c.y, 0}, false), c.drop) << c.x << "," << c.y;
    // Spot 2 reaches higher for a drag than for a drop: at y 0.17 a drop finds nothing, while a
    // drag still finds spot 2, even at 0.19.
    for (const Case c : {Case{0.f, 0.17f, -1, 2}, Case{0.f, 0.19f, -1, 2}})
        EXPECT_EQ(Baccarat::spotAt({c.x, c.y, 0}, true), c.drag);
}

TEST_F(BettingTest, DroppingARackChipStakesTheSpotUnderThePointer) {
    // Pressing a rack chip both chooses its amount and picks up the hover chip, which the release
    // then lays at the pointer.
    table().onThirdChipPressed();  // 1,000
    EXPECT_TRUE(table().isHoverChipEnabled());
    pointAt(1.0f, 0.1f);
    table().onChipRelease();
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER_PAIR], 1'000);
    table().onThirdChipPressed();
    // This point lies over no spot, so the second chip is dropped without a stake and the total
    // keeps the first 1,000.
    pointAt(0.f, 0.6f);
    table().onChipRelease();
    EXPECT_EQ(table().bets().totalBet, 1'000);
}

TEST_F(BettingTest, DraggingAStakeMovesItOrTakesItOffTheTable) {
    table().betFlyoutSelected(2);
    table().betPlayerClicked();
    engine.runFrames(10);
    // Player and Banker exclude each other for taps, but a move empties the one as it fills the
    // other, so it is allowed. The total must not change on the way.
    dragStake(BET_CHOICE_PLAYER, -0.3f, -0.3f, 0.5f, -0.4f);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_PLAYER], 0);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 1'000);
    EXPECT_EQ(table().bets().totalBet, 1'000);
    EXPECT_FALSE(table().clearChipEnable());

    // Onto a staked spot: the stakes merge.
    table().betDrawClicked();
    engine.runFrames(10);
    // The dragged 1,000 is added to the 1,000 already on Banker instead of replacing it, and Draw
    // is left empty.
    dragStake(BET_CHOICE_DRAW, 0.f, 0.f, 0.5f, -0.4f);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 2'000);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_DRAW], 0);

    // Off every spot: the stake comes back.
    dragStake(BET_CHOICE_BANKER, 0.5f, -0.4f, 0.f, 0.6f);
    EXPECT_EQ(table().bets().playerBetAmount[BET_CHOICE_BANKER], 0);
    EXPECT_EQ(table().bets().totalBet, 0);
    // The last stake has gone, so there is nothing left to deal for. The credits are untouched
    // because moving and removing stakes never charged them.
    EXPECT_FALSE(table().view().isDealEnabled());
    EXPECT_EQ(credits(), 10'000);
}

}  // namespace

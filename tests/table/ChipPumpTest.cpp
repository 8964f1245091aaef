/*
 * Stakes and payouts go to a pump bound to one chip stack per bet choice, and the checks read back
 * the chips, labels and flags that result. Placed bets queue per spot and reach the table only as
 * frames run, while dealer payouts are laid within the call itself. The pump and the fixture share
 * three flags, which tests set beforehand to choose how chips are laid and some of which the pump
 * clears again. Chips glide and hide on engine time, so tests advance the clock before checking
 * where a chip came to rest.
 */
#include "table/ChipPump.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"

namespace {

// The engine is declared before the pump, so it is destroyed after it and the layouts bound to the
// pump outlive it.
class ChipPumpTest : public ::testing::Test {
protected:
    // Dealer and spawn point sit 300 above and below the row of stacks, so a chip's height tells
    // where it set out from. The stacks stand 100 apart along x, spot 2 at x = 200, and those
    // places count as home when a dragged stack is put back.
    ChipPumpTest() {
        engine::GameObject* table = engine.createObject("Table");
        dealer = table->createChild("Dealer");
        dealer->transform().setLocalPosition({0, 300, 0});
        spawn = table->createChild("Spawn");
        spawn->transform().setLocalPosition({0, -300, 0});
        std::array<ChipLayout*, BET_CHOICES_NUMBER> layouts{};
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            engine::GameObject* stackObject = table->createChild("Stack" + std::to_string(spot));
            stackObject->transform().setLocalPosition({100.0f * static_cast<float>(spot), 0, 0});
            ChipLayout& layout = stackObject->addComponent<ChipLayout>();
            layout.xDistance = 0;
            layout.zDistance = 1;
            layout.dealerLocation = dealer;
            layout.spawnLocation = spawn;
            labels[static_cast<std::size_t>(spot)] =
                &stackObject->createChild("Amount")->addComponent<engine::ui::Label>();
            layout.chipAmount = labels[static_cast<std::size_t>(spot)];
            layouts[static_cast<std::size_t>(spot)] = &layout;
        }
        pump.bindStacks(layouts);
        // The flags are bound by reference: the pump reads what a test sets later and writes back
        // to the same variables.
        pump.bindFlags(playerIsMaxBetting, showMaxBetSet, playerRebetOrDblOrComb);
        pump.hideSideBetPanel = [this] { ++sideBetPanelHidden; };
        engine.frame();
    }

    // Frames run as the table does: the pump in every frame.
    void frames(int count) {
        // The pump steps before the engine's frame, so a count of 3 here is exactly three pump
        // steps, which is one chip's interval.
        for (int i = 0; i < count; ++i) {
            pump.frameStep();
            engine.frame();
        }
    }

    ChipLayout& stack(int spot) { return *pump.stack(spot); }
    // Sprite names come in the order of the live chips, which lets a test check colours and laying
    // order together. Each live chip must carry a sprite, as the result is dereferenced unchecked.
    std::vector<std::string> pictures(int spot) {
        std::vector<std::string> names;
        for (engine::GameObject* chip : stack(spot).liveChips())
            names.push_back(chip->getComponent<engine::ui::Sprite>()->spriteName());
        return names;
    }

    engine::Engine engine;
    engine::GameObject* dealer = nullptr;
    engine::GameObject* spawn = nullptr;
    std::array<engine::ui::Label*, BET_CHOICES_NUMBER> labels{};
    ChipPump pump;
    bool playerIsMaxBetting = false;
    bool showMaxBetSet = false;
    bool playerRebetOrDblOrComb = false;
    int sideBetPanelHidden = 0;
};

// 66,600 breaks into 50,000 + 10,000 + 5,000 + 1,000 + 500 + 100, largest first, so six chips
// wait. Nothing lies there after two frames, one chip after the third, and the last after 3 * 6 =
// 18 frames, which is 2 + 1 + 15.
TEST_F(ChipPumpTest, AStakeIsLaidOneChipEveryThirdFrame) {
    stack(0).SetChipValue(66'600);
    pump.placeChips(0, 66'600);
    EXPECT_EQ(sideBetPanelHidden, 1);
    EXPECT_EQ(engine.sounds().lastPlayed(), "largeChipStack");
    EXPECT_EQ(pump.waitingChips(0), 6u);
    frames(2);
    EXPECT_TRUE(stack(0).liveChips().empty());
    frames(1);
    EXPECT_EQ(stack(0).liveChips().size(), 1u);
    frames(15);
    EXPECT_EQ(pictures(0),
              (std::vector<std::string>{"chipPurple", "chipWhite", "chipBlack", "chipBlue", "chipRed", "chipGreen"}));
    EXPECT_FALSE(pump.hasWaitingChips());
    EXPECT_EQ(labels[0]->text(), "66,600");
    EXPECT_TRUE(labels[0]->enabled());
}

// The smallest chip here is 100, so 150 gives a single green chip and the remaining 50 shows only
// on the label.
TEST_F(ChipPumpTest, SmallStakesAndTheSoundOfOneChip) {
    stack(1).SetChipValue(150);
    pump.placeChips(1, 150);
    EXPECT_EQ(engine.sounds().lastPlayed(), "chip");
    frames(3);
    EXPECT_EQ(pictures(1), std::vector<std::string>{"chipGreen"});
    EXPECT_EQ(labels[1]->text(), "150");
}

TEST_F(ChipPumpTest, SpotsFillSideBySideAndRebetLaysAllAtOnce) {
    // 300 is three green chips and 200 is two. Both spots gain a chip in the same third frame, so
    // one spot's queue doesn't hold up another's; after nine frames both are complete.
    pump.placeChips(0, 300);
    pump.placeChips(2, 200);
    frames(3);
    EXPECT_EQ(stack(0).liveChips().size(), 1u);
    EXPECT_EQ(stack(2).liveChips().size(), 1u);
    frames(6);
    EXPECT_EQ(stack(0).liveChips().size(), 3u);
    EXPECT_EQ(stack(2).liveChips().size(), 2u);

    // With this flag set, the three chips of 1,600 (1,000 + 500 + 100) land in one step instead of
    // three. The pump clears the flag itself, so it must be set again before another such bet.
    playerRebetOrDblOrComb = true;
    pump.placeChips(3, 1'600);
    frames(3);
    EXPECT_EQ(stack(3).liveChips().size(), 3u);
    EXPECT_FALSE(playerRebetOrDblOrComb);
}

TEST_F(ChipPumpTest, TwoMillionFiveHundredThousandIsFiftyPurpleChipsInFiveStacks) {
    pump.placeChips(0, 2'500'000);
    // Fifty chips at three frames apiece take 150 frames; the 20 extra let the last ones finish
    // moving before positions are read.
    frames(3 * 50 + 20);
    const auto chips = stack(0).liveChips();
    ASSERT_EQ(chips.size(), 50u);
    std::map<std::pair<float, float>, int> bases;
    for (engine::GameObject* chip : chips) {
        EXPECT_EQ(chip->getComponent<engine::ui::Sprite>()->spriteName(), "chipPurple");
        EXPECT_TRUE(chip->activeSelf());
        const engine::Vec3 p = chip->transform().localPosition();
        // Within a pile a chip lies 5 higher for each 1 of z, so taking that rise off y gives all
        // chips of one pile the same key. A chip 15 higher and 3 further in z than its base
        // therefore falls on the base's key.
        ++bases[{p.x, std::round(p.y - 5.0f * std::round((p.z + 60.0f) / 1.0f))}];
    }
    EXPECT_EQ(bases.size(), 5u);
    for (const auto& [base, count] : bases) EXPECT_EQ(count, 10) << base.first << "," << base.second;
    // Each stack's base chip lies behind its stack.
    EXPECT_EQ(chips[10]->getComponent<engine::ui::Sprite>()->depth(), 0);
    // Ten chips make a pile, so index 9 is the top of the first pile and index 11 the second chip
    // of the next one, drawn over it.
    EXPECT_GT(chips[11]->getComponent<engine::ui::Sprite>()->depth(), chips[9]->getComponent<engine::ui::Sprite>()->depth());
}

TEST_F(ChipPumpTest, AChipPastTheFiftiethFlashesAndHides) {
    playerRebetOrDblOrComb = true;
    pump.placeChips(0, 2'500'000);
    pump.placeChips(0, 100);
    frames(3);
    const auto chips = stack(0).liveChips();
    ASSERT_EQ(chips.size(), 51u);
    EXPECT_EQ(chips[50]->transform().localPosition().x, 80.0f);
    EXPECT_TRUE(chips[50]->activeSelf());
    engine.advance(0.3);
    EXPECT_FALSE(chips[50]->activeSelf());
}

// The payout needs no frames: the second chip is there as soon as the call returns. The return is
// timed at 1.0 second, so at 0.9 everything still stands, by 1.1 the label is off, and by 1.4 the
// chips are gone and the colour counts are zero.
TEST_F(ChipPumpTest, APlayerWinGetsTheDealersChipAndGoesBackASecondLater) {
    stack(0).SetChipValue(10'000);
    pump.placeChips(0, 10'000);
    frames(3);
    ASSERT_EQ(stack(0).liveChips().size(), 1u);

    // Settlement: the dealer pushes 10,000 at once; the label shows the total.
    pump.dealerPayout(0, 10'000, 20'000);
    stack(0).SetChipValue(20'000);
    auto chips = stack(0).liveChips();
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(pictures(0), (std::vector<std::string>{"chipWhite", "chipWhite"}));
    EXPECT_EQ(labels[0]->text(), "20,000");
    // The dealer's chip starts at the dealer and glides onto the stack.
    EXPECT_NEAR(chips[1]->transform().position().y, 300.0f, 1.0f);
    engine.advance(0.3);
    EXPECT_EQ(chips[1]->transform().localPosition(), ChipStacking::slotFor(1, stack(0).chipStep()).position);

    stack(0).callLater(1.0, [this] { stack(0).ReturnToPlayer(); });
    engine.advance(0.9);
    EXPECT_EQ(stack(0).liveChips().size(), 2u);
    EXPECT_TRUE(labels[0]->enabled());
    engine.advance(0.2);
    EXPECT_FALSE(labels[0]->enabled());
    engine.advance(0.3);
    EXPECT_TRUE(stack(0).liveChips().empty());
    EXPECT_EQ(stack(0).chips, (std::array<std::int32_t, 7>{}));
}

// The player's 2,000,000 is 40 purple chips. A payout of 4,000,000 would be 80 more but is held to
// 50, and its layout starts again at slot 0. Continuing from slot 40 would push most of them past
// the fiftieth place, where chips hide.
TEST_F(ChipPumpTest, ABigPayoutStartsAFreshLayoutOfAtMostTheChipExactSize) {
    playerRebetOrDblOrComb = true;
    pump.placeChips(0, 2'000'000);
    frames(3);
    ASSERT_EQ(stack(0).liveChips().size(), 40u);
    pump.dealerPayout(0, 4'000'000, 6'000'000);
    const auto chips = stack(0).liveChips();
    ASSERT_EQ(chips.size(), 90u);  // 40 of the player's, 50 of the dealer's
    engine.advance(0.5);
    // The dealer's first chip sits at the origin again, and none of its chips is hidden.
    EXPECT_EQ(chips[40]->transform().localPosition(), ChipStacking::slotFor(0, stack(0).chipStep()).position);
    for (std::size_t i = 40; i < chips.size(); ++i) EXPECT_TRUE(chips[i]->activeSelf()) << i;
    EXPECT_FALSE(stack(0).fromDealer);
}

// The number is how many colour counts differ from the previous value. 500 adds a red chip (1);
// 1,000 drops the red and adds a blue (2); 1,100 keeps the blue and adds a green (1).
TEST_F(ChipPumpTest, RebuildAfterTwoCountsChange) {
    stack(0).SetChipValue(500);
    EXPECT_EQ(stack(0).noOfStacksChanged, 1);
    stack(0).SetChipValue(1'000);
    EXPECT_EQ(stack(0).noOfStacksChanged, 2);
    stack(0).SetChipValue(1'100);
    EXPECT_EQ(stack(0).noOfStacksChanged, 1);
}

TEST_F(ChipPumpTest, BetAllLaysEveryChipAtOnceByColourAndTheDealerRepeatsThem) {
    for (int colour = 0; colour < 7; ++colour) {
        engine::GameObject* pile = stack(0).gameObject().createChild("Pile" + std::to_string(colour));
        stack(0).betAllChipsParent[static_cast<std::size_t>(colour)] = pile;
    }
    int shakes = 0;
    pump.shakeBackground = [&] { ++shakes; };
    playerIsMaxBetting = true;
    pump.placeMaxBet(0);
    EXPECT_TRUE(showMaxBetSet);
    const std::size_t queued = pump.waitingChips(0);
    // Each of the seven colours gets six to nine chips, so the total lies between 7 * 6 = 42 and 7
    // * 9 = 63. The exact number varies, hence the later checks compare with what was queued.
    EXPECT_GE(queued, 42u);
    EXPECT_LE(queued, 63u);
    frames(3);
    EXPECT_EQ(stack(0).liveChips().size(), queued);
    EXPECT_EQ(pump.maxBetChipsColors.size(), queued);
    EXPECT_EQ(pump.maxBetChipsColors.front(), 6);
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(showMaxBetSet);
    for (int colour = 0; colour < 7; ++colour) {
        const std::size_t n = stack(0).betAllChipsParent[static_cast<std::size_t>(colour)]->childCount();
        EXPECT_GE(n, 6u);
        EXPECT_LE(n, 9u);
    }
    // The dealer's side matches the number of chips laid, not the amount: 10,000,000 in purple
    // chips alone would be 200.
    pump.dealerPayout(0, 10'000'000, 20'000'000);
    EXPECT_EQ(stack(0).liveChips().size(), 2 * queued);
}

// One chip of each of the seven colours goes down at the usual three frames apiece. They form a
// single pile with a step of 5, so the seventh chip rests at 6 * 5 = 30.
TEST_F(ChipPumpTest, TheSideBetStackPilesWithoutLimit) {
    pump.placeMaxSideBet(SIDEBET_HAND);
    frames(3 * 7);
    EXPECT_EQ(pictures(SIDEBET_HAND), (std::vector<std::string>{"chipPurple", "chipYellow", "chipWhite", "chipBlack",
                                                                "chipBlue", "chipRed", "chipGreen"}));
    const auto chips = stack(SIDEBET_HAND).liveChips();
    engine.advance(0.3);
    EXPECT_FLOAT_EQ(chips[6]->transform().localPosition().y, 6 * 5.0f);
}

// The swap hands over the same chip objects, blue and red for 1,500, and makes the target stack
// their parent. The emptied stack returns to its place from before the drag, and both labels
// follow without a call to SetChipValue for spot 1.
TEST_F(ChipPumpTest, DraggingAStakeMovesItsChipsAndItsStake) {
    Stakes stakes{};
    stakes[0] = 1'500;
    stack(0).SetChipValue(1'500);
    pump.placeChips(0, 1'500);
    frames(6);
    const auto moved = stack(0).liveChips();
    ASSERT_EQ(moved.size(), 2u);
    stack(0).transform().setLocalPosition({40, 40, 0});  // dragged

    pump.swapBets(0, 1, 1'500, stakes);
    EXPECT_EQ(stakes[0], 0);
    EXPECT_EQ(stakes[1], 1'500);
    EXPECT_TRUE(stack(0).liveChips().empty());
    EXPECT_EQ(stack(1).liveChips(), moved);
    EXPECT_EQ(moved[0]->parent(), &stack(1).gameObject());
    EXPECT_EQ(stack(0).transform().localPosition(), pump.homePosition(0));
    EXPECT_EQ(labels[1]->text(), "1,500");
    EXPECT_FALSE(labels[0]->enabled());
    // The next chip continues the moved stack.
    pump.placeChips(1, 100);
    frames(3);
    EXPECT_EQ(stack(1).liveChips().size(), 3u);
}

// 5,000,000 is a hundred purple chips, of which one is down after three frames. Thirty more frames
// would have laid ten others, so a count of one shows that the queue was emptied while the laid
// chip stayed.
TEST_F(ChipPumpTest, DroppedChipsAreNeverLaid) {
    pump.placeChips(0, 5'000'000);
    frames(3);
    pump.dropWaitingChips();
    frames(30);
    EXPECT_EQ(stack(0).liveChips().size(), 1u);
    EXPECT_FALSE(pump.hasWaitingChips());
}

}  // namespace

/*
 * Checks how a bet amount is split into chips and where each chip lies on the table. One half of
 * the tests turns amounts into chip lists, label counts and a sound; the other half turns a chip's
 * running number into a stack, a height and a depth. The tests share no state, so they can run in
 * any order.
 */
#include "rules/ChipStacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using C = E_CHIP_COLOR;

// The split takes the largest value first: 66,600 gives 50,000 + 10,000 + 5,000 + 1,000 + 500 +
// 100. Yellow (25,000) appears only when the rest after purple reaches it, as in 91,600. Amounts
// under 100, zero and negative ones give an empty list.
TEST(ChipStackingTest, AmountsBreakIntoTheFewestChipsLargestFirst) {
    struct Case {
        std::int64_t amount;
        std::vector<C> chips;
    };
    const Case cases[] = {
        {66'600, {C::PURPLE, C::WHITE, C::BLACK, C::BLUE, C::RED, C::GREEN}},
        {150, {C::GREEN}},  // the 50 left below one unit is not shown
        {99, {}},
        {0, {}},
        {-500, {}},
        {91'600, {C::PURPLE, C::YELLOW, C::WHITE, C::BLACK, C::BLUE, C::RED, C::GREEN}},
        {1'200, {C::BLUE, C::GREEN, C::GREEN}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChipStacking::chipsForAmount(c.amount), c.chips) << c.amount;
}

TEST(ChipStackingTest, FractionsAndHugeAmountsStayBounded) {
    // This is 1999.9: one blue, one red and four greens make 1,900, and the 99.9 left over is
    // dropped.
    EXPECT_EQ(ChipStacking::chipsForAmount(base::Decimal(19999, 1)),
              std::vector<C>({C::BLUE, C::RED, C::GREEN, C::GREEN, C::GREEN, C::GREEN}));
    // The list stops at 50 chips, worth 2,500,000 here, instead of growing to 20 million entries.
    const auto big = ChipStacking::chipsForAmount(base::Decimal(1'000'000'000'000LL));
    EXPECT_EQ(big.size(), 50u);
    EXPECT_TRUE(std::all_of(big.begin(), big.end(), [](C c) { return c == C::PURPLE; }));
}

TEST(ChipStackingTest, LabelCountsAndHowManyChanged) {
    const auto counts500 = ChipStacking::chipCounts(500);
    const auto counts1000 = ChipStacking::chipCounts(1'000);
    EXPECT_EQ(counts500, (std::array<std::int32_t, 7>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(counts1000, (std::array<std::int32_t, 7>{0, 0, 1, 0, 0, 0, 0}));
    // Counts the colours whose number differs, not the chips: 500 to 1,000 empties slot 1 and
    // fills slot 2, while 100 to 200 only changes slot 0.
    EXPECT_EQ(ChipStacking::countChanges(counts500, counts1000), 2);
    EXPECT_EQ(ChipStacking::countChanges(ChipStacking::chipCounts(100), ChipStacking::chipCounts(200)), 1);
    // The label counts take the whole amount, past the chip-exact limit, up to
    // the 32-bit maximum.
    EXPECT_EQ(ChipStacking::chipCounts(5'000'000)[6], 100);
    EXPECT_EQ(ChipStacking::chipCounts(base::Decimal(1'000'000'000'000LL))[6], 2'147'483'647 / 50'000);
    EXPECT_EQ(ChipStacking::chipCounts(150)[0], 1);
}

TEST(ChipStackingTest, SoundFollowsTheWaitingChips) {
    // A single waiting chip has its own sound and five already gets the large one; zero sounds
    // like two or four.
    const std::map<std::size_t, ChipSound> expected = {{0, ChipSound::ChipStack},      {1, ChipSound::Chip},
                                                       {2, ChipSound::ChipStack},      {4, ChipSound::ChipStack},
                                                       {5, ChipSound::LargeChipStack}, {50, ChipSound::LargeChipStack}};
    for (const auto& [waiting, sound] : expected) EXPECT_EQ(ChipStacking::chipSoundFor(waiting), sound) << waiting;
}

TEST(ChipStackingTest, PicturesByColour) {
    EXPECT_EQ(ChipStacking::getChipColor(C::GREEN), "chipGreen");
    EXPECT_EQ(ChipStacking::getChipColor(C::WHITE), "chipWhite");
    EXPECT_EQ(ChipStacking::getChipColor(C::PURPLE), "chipPurple");
    // NONE and a negative colour fall back to the green picture instead of an empty name.
    EXPECT_EQ(ChipStacking::getChipColor(C::NONE), "chipGreen");
    EXPECT_EQ(ChipStacking::getChipColor(-3), "chipGreen");
}

TEST(ChipStackingTest, FiftyChipsMakeFiveStacksOfTen) {
    const base::Vec3 step{0, 5, 20};
    std::map<int, int> perStack;
    for (int n = 0; n < 50; ++n) {
        const ChipSlot slot = ChipStacking::slotFor(n, step);
        EXPECT_FALSE(slot.flash);
        ++perStack[slot.stackIndex];
        const base::Vec3 base = ChipStacking::STACK_BASES[static_cast<std::size_t>(slot.stackIndex)];
        EXPECT_FLOAT_EQ(slot.position.x, base.x);
        // Height and depth follow the place in the stack: the fourth chip (indexInStack 3) lies 15
        // above its base, at z -60 + 60 = 0.
        EXPECT_FLOAT_EQ(slot.position.y, base.y + 5.0f * static_cast<float>(slot.indexInStack));
        EXPECT_FLOAT_EQ(slot.position.z, -60.0f + 20.0f * static_cast<float>(slot.indexInStack));
    }
    EXPECT_EQ(perStack, (std::map<int, int>{{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}}));
    EXPECT_EQ(ChipStacking::slotFor(10, step).position.x, 60.0f);
    EXPECT_EQ(ChipStacking::slotFor(40, step).position.y, -30.6f);
}

TEST(ChipStackingTest, BaseChipsMoveBehindAndLaterChipsRise) {
    const base::Vec3 step{0, 5, 20};
    // A lone first chip is in front; later stacks start further back until
    // their second chip arrives, then every base chip sits behind its stack.
    EXPECT_EQ(ChipStacking::newStackBase(0).depth, 100);
    EXPECT_FLOAT_EQ(ChipStacking::newStackBase(0).position.z, -60.0f);
    EXPECT_FLOAT_EQ(ChipStacking::newStackBase(20).position.z, -120.0f);
    EXPECT_EQ(ChipStacking::slotFor(20, step).depth, 0);
    EXPECT_FLOAT_EQ(ChipStacking::slotFor(20, step).position.z, -60.0f);
    EXPECT_LT(ChipStacking::slotFor(1, step).depth, ChipStacking::slotFor(2, step).depth);
    EXPECT_LT(ChipStacking::slotFor(9, step).depth, ChipStacking::slotFor(11, step).depth);
}

TEST(ChipStackingTest, PastFiftyThePlayersChipsFlashButTheDealersFreshLayoutPiles) {
    const base::Vec3 step{0, 5, 20};
    const ChipSlot flash = ChipStacking::slotFor(50, step);
    EXPECT_TRUE(flash.flash);
    EXPECT_FLOAT_EQ(flash.position.x, 80.0f);
    EXPECT_FLOAT_EQ(flash.position.y, 20.0f);
    // Passing false turns the flash off: chip 55 stays in the last stack at place 55 - 40 = 15,
    // past the usual ten.
    const ChipSlot piled = ChipStacking::slotFor(55, step, false);
    EXPECT_FALSE(piled.flash);
    EXPECT_EQ(piled.stackIndex, 4);
    EXPECT_EQ(piled.indexInStack, 15);
}

// Both kinds keep a single pile, offset by chip number times step: 70 x 5 = 350 for a side bet, 2
// x 20 = 40 on each axis for bet-all.
TEST(ChipStackingTest, SideBetAndBetAllPiles) {
    const base::Vec3 step{0, 5, 20};
    EXPECT_FLOAT_EQ(ChipStacking::sideBetSlot(70, step).position.y, 350.0f);  // no limit
    EXPECT_FALSE(ChipStacking::sideBetSlot(70, step).flash);
    EXPECT_EQ(ChipStacking::betAllSlot(0, {20, 20, 20}).position, (base::Vec3{0, 0, 0}));
    EXPECT_EQ(ChipStacking::betAllSlot(2, {20, 20, 20}).position, (base::Vec3{40, 40, 40}));
}

}  // namespace

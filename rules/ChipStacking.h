// The arithmetic behind the chips on a spot: which chips an amount breaks into,
// how many chips of each value a labelled amount needs, which sound a queue of
// chips makes, and where the n-th chip of a spot sits. Plain code; ChipLayout
// and ChipPump apply it to scene objects.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Decimal.h"
#include "base/Random.h"
#include "base/Vec.h"

// Chip colours by value, lowest first; NONE is "no colour yet".
enum class E_CHIP_COLOR : std::int32_t { GREEN = 0, RED = 1, BLUE = 2, BLACK = 3, WHITE = 4, YELLOW = 5, PURPLE = 6, NONE = 7 };

// The three sounds a handful of chips can make.
enum class ChipSound : std::int32_t { Chip = 0, ChipStack = 1, LargeChipStack = 2 };

// Where one chip of a spot goes.
struct ChipSlot {
    base::Vec3 position;
    int depth = 0;
    int stackIndex = 0;    // 0..4 for the five stacks of ten
    int indexInStack = 0;  // 0 is the stack's base chip
    bool flash = false;    // beyond the fiftieth: shown briefly, then hidden
};

class ChipStacking {
public:
    static constexpr int CHIP_COLOR_COUNT = 7;
    // Credits per chip, by colour.
    static constexpr std::array<std::int64_t, CHIP_COLOR_COUNT> CHIP_DENOMINATIONS = {100,    500,    1'000, 5'000,
                                                                                       10'000, 25'000, 50'000};
    static constexpr int CHIPS_PER_STACK = 10;
    static constexpr int MAX_STACKS = 5;
    static constexpr int MAX_PLAYER_CHIPS = CHIPS_PER_STACK * MAX_STACKS;
    // Largest amount a spot shows chip by chip (fifty of the largest chip).
    static constexpr std::int64_t MAX_CHIP_EXACT = 2'500'000;

    // Base of each stack, from the spot's origin.
    static constexpr std::array<base::Vec3, MAX_STACKS> STACK_BASES = {
        base::Vec3{0, 0, 0}, {60, 0, 0}, {120, 0, 0}, {30.6f, -30.6f, 0}, {91.8f, -30.6f, 0}};
    static constexpr float BASE_Z = -60;         // a settled stack
    static constexpr float NEW_STACK_Z = -120;   // the first chip of a later stack, until its second arrives
    static constexpr int FIRST_CHIP_DEPTH = 100;  // a lone first chip is drawn in front
    static constexpr int BASE_CHIP_DEPTH = 0;     // a base chip under others is drawn behind them
    static constexpr base::Vec3 FLASH_OFFSET = {80, 20, 0};
    static constexpr double FLASH_SECONDS = 0.25;

    // The seed of the display's own generator (the game session keeps it):
    // derived from the shared generator's, so that what is shown never moves
    // the generator the shoe draws from.
    static std::uint64_t presentationSeed(std::uint64_t sharedSeed) { return sharedSeed ^ 0x9E3779B97F4A7C15ull; }

    // The picture of a chip colour; "chipGreen" for green and anything unknown.
    static std::string_view getChipColor(int colour);
    static std::string_view getChipColor(E_CHIP_COLOR colour) { return getChipColor(static_cast<int>(colour)); }

    // The chips laid for an amount, largest first: the amount in units of 100
    // credits, greedily. Less than 100 credits left over is not shown. Amounts
    // above MAX_CHIP_EXACT are laid as MAX_CHIP_EXACT, so a spot never receives
    // an unbounded number of chip objects.
    static std::vector<E_CHIP_COLOR> chipsForAmount(const base::Decimal& amount);

    // How many chips of each colour an amount needs for its label (whole
    // credits, at most the 32-bit maximum).
    static std::array<std::int32_t, CHIP_COLOR_COUNT> chipCounts(const base::Decimal& amount);
    static int countChanges(const std::array<std::int32_t, CHIP_COLOR_COUNT>& before,
                            const std::array<std::int32_t, CHIP_COLOR_COUNT>& after);

    // The sound for the chips waiting on a spot: one chip clicks, a few make a
    // stack sound, five or more a large stack.
    static ChipSound chipSoundFor(std::size_t waitingChips);

    // The place of the n-th plain chip (from 0) of a layout whose step from one
    // chip to the next is `step`. `mayFlash` is false for the dealer's fresh
    // layout, whose chips beyond the fiftieth pile on the last stack instead.
    // The base chip of a stack is given here as it finally lies (z BASE_Z,
    // behind); newStackBase() gives where it lies until its second chip comes.
    static ChipSlot slotFor(int n, base::Vec3 step, bool mayFlash = true);
    static ChipSlot newStackBase(int n);

    // A side-bet pile: one stack, no limit.
    static ChipSlot sideBetSlot(int n, base::Vec3 step);
    // A bet-all pile of one colour: the n-th chip of that colour on its parent.
    static ChipSlot betAllSlot(int n, base::Vec3 step);
};

/*
 * Turns credit amounts into chips and chip numbers into places on a spot. An amount is first
 * clamped to whole credits, then split greedily from the largest denomination down, either into a
 * list of chips or into a count per colour. Placement works from a chip's zero-based number and a
 * step vector. No function keeps state between calls.
 */
#include "rules/ChipStacking.h"

#include <algorithm>
#include <limits>

namespace {

// Indexed by the value of E_CHIP_COLOR, so the order must match that enum.
constexpr std::array<std::string_view, ChipStacking::CHIP_COLOR_COUNT> CHIP_PICTURES = {
    "chipGreen", "chipRed", "chipBlue", "chipBlack", "chipWhite", "chipYellow", "chipPurple"};

// The cap is tested before the conversion, so a huge amount never reaches toInt64. Fractions are
// dropped.
std::int64_t wholeCredits(const base::Decimal& amount, std::int64_t cap) {
    if (amount <= 0) return 0;
    if (amount >= cap) return cap;
    return amount.truncate().toInt64();
}

}  // namespace

std::string_view ChipStacking::getChipColor(int colour) {
    if (colour < 1 || colour >= CHIP_COLOR_COUNT) return CHIP_PICTURES[0];
    return CHIP_PICTURES[static_cast<std::size_t>(colour)];
}

std::vector<E_CHIP_COLOR> ChipStacking::chipsForAmount(const base::Decimal& amount) {
    // 1,750 credits make 17 units, laid as blue (10), red (5) and two greens; the division drops
    // the last 50 credits.
    std::int64_t units = wholeCredits(amount, MAX_CHIP_EXACT) / CHIP_DENOMINATIONS[0];
    std::vector<E_CHIP_COLOR> chips;
    for (int colour = CHIP_COLOR_COUNT - 1; colour >= 0; --colour) {
        const std::int64_t chipUnits = CHIP_DENOMINATIONS[static_cast<std::size_t>(colour)] / CHIP_DENOMINATIONS[0];
        while (units >= chipUnits) {
            chips.push_back(static_cast<E_CHIP_COLOR>(colour));
            units -= chipUnits;
        }
    }
    return chips;
}

std::array<std::int32_t, ChipStacking::CHIP_COLOR_COUNT> ChipStacking::chipCounts(const base::Decimal& amount) {
    std::int64_t left = wholeCredits(amount, std::numeric_limits<std::int32_t>::max());
    std::array<std::int32_t, CHIP_COLOR_COUNT> counts{};
    for (int colour = CHIP_COLOR_COUNT - 1; colour >= 0; --colour) {
        const std::int64_t value = CHIP_DENOMINATIONS[static_cast<std::size_t>(colour)];
        counts[static_cast<std::size_t>(colour)] = static_cast<std::int32_t>(left / value);
        left %= value;
    }
    return counts;
}

// Counts colours, not chips: going from two reds to five is one change.
int ChipStacking::countChanges(const std::array<std::int32_t, CHIP_COLOR_COUNT>& before,
                               const std::array<std::int32_t, CHIP_COLOR_COUNT>& after) {
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) ++changed;
    return changed;
}

ChipSound ChipStacking::chipSoundFor(std::size_t waitingChips) {
    if (waitingChips == 1) return ChipSound::Chip;
    if (waitingChips >= 5) return ChipSound::LargeChipStack;
    return ChipSound::ChipStack;
}

ChipSlot ChipStacking::slotFor(int n, base::Vec3 step, bool mayFlash) {
    ChipSlot slot;
    n = std::max(n, 0);
    slot.depth = FIRST_CHIP_DEPTH + n;
    // Chip 53 ignores the step and takes the flash position, though its index still counts on from
    // the last stack: 53 - 40 = 13.
    if (n >= MAX_PLAYER_CHIPS && mayFlash) {
        slot.flash = true;
        slot.stackIndex = MAX_STACKS - 1;
        slot.indexInStack = n - (MAX_STACKS - 1) * CHIPS_PER_STACK;
        slot.position = FLASH_OFFSET + base::Vec3{0, 0, BASE_Z};
        return slot;
    }
    // Chip 23 lands on stack 2 at index 3. The min keeps chips past the fiftieth on the last stack
    // when flashing is off.
    slot.stackIndex = std::min(n / CHIPS_PER_STACK, MAX_STACKS - 1);
    slot.indexInStack = n - slot.stackIndex * CHIPS_PER_STACK;
    const base::Vec3 origin = STACK_BASES[static_cast<std::size_t>(slot.stackIndex)] + base::Vec3{0, 0, BASE_Z};
    slot.position = origin + step * static_cast<float>(slot.indexInStack);
    if (slot.indexInStack == 0) slot.depth = BASE_CHIP_DEPTH;
    return slot;
}

ChipSlot ChipStacking::newStackBase(int n) {
    // A zero step leaves the position at the stack's base for any n. slotFor gives base chips the
    // rear depth, so both branches below replace it.
    ChipSlot slot = slotFor(n, {}, false);
    if (n == 0) {
        slot.depth = FIRST_CHIP_DEPTH;
    } else {
        slot.position.z = NEW_STACK_Z;
        slot.depth = FIRST_CHIP_DEPTH + n;
    }
    return slot;
}

ChipSlot ChipStacking::sideBetSlot(int n, base::Vec3 step) {
    ChipSlot slot;
    n = std::max(n, 0);
    slot.indexInStack = n;
    slot.depth = FIRST_CHIP_DEPTH + n;
    slot.position = base::Vec3{0, 0, BASE_Z} + step * static_cast<float>(n);
    return slot;
}

ChipSlot ChipStacking::betAllSlot(int n, base::Vec3 step) {
    ChipSlot slot;
    n = std::max(n, 0);
    slot.indexInStack = n;
    slot.depth = FIRST_CHIP_DEPTH + n;
    // Unlike sideBetSlot, this adds no BASE_Z, since the place is relative to the parent.
    slot.position = step * static_cast<float>(n);
    return slot;
}

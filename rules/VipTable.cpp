/*
 * Answers questions about the VIP ladder by looking up ROWS. Level n is reached at row n - 1, so a
 * level used directly as an index names the next level's row; the bands, the progress and the
 * spend-more offer all rest on that shift.
 */
#include "rules/VipTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/NumberFormat.h"

// A spend of 14.2 rounds up to 15 and already counts as level 1. The loop stops at the first row
// not reached, so the amounts in ROWS must ascend.
int VipTable::levelFor(float spent) {
    const double rounded = std::ceil(static_cast<double>(spent));
    int level = 0;
    for (const VipRow& row : ROWS) {
        if (row.amount > rounded) break;
        ++level;
    }
    return level;
}

int VipTable::amountByIndex(int index) {
    if (index < 0) index = 0;
    if (index >= MAX_LEVEL) index = MAX_LEVEL - 1;
    return ROWS[static_cast<std::size_t>(index)].amount;
}

float VipTable::amountNeededForNextLevel(float spent) {
    return static_cast<float>(amountByIndex(levelFor(spent))) - spent;
}

float VipTable::additionalPercentage(int level) {
    if (level <= 0) return 0.f;
    return static_cast<float>(ROWS[static_cast<std::size_t>(std::min(level, MAX_LEVEL) - 1)].bonus) / 100.f;
}

std::int32_t VipTable::purchaseBonus(std::int64_t credits, int level) {
    if (credits <= 0) return 0;
    const std::int64_t cap = std::numeric_limits<std::int32_t>::max();
    // The cap comes before the narrowing, so a larger count becomes the 32-bit maximum instead of
    // wrapping.
    const auto c = static_cast<std::int32_t>(credits > cap ? cap : credits);
    const float product = additionalPercentage(level) * static_cast<float>(c);
    return static_cast<std::int32_t>(std::trunc(product));
}

int VipTable::thresholdOf(int level) {
    if (level <= 0) return 0;
    return ROWS[static_cast<std::size_t>(std::min(level, MAX_LEVEL) - 1)].amount;
}

float VipTable::amountSpentThisLevel(float spent) {
    // Rounding up can grant a level early: 14.2 is level 1 with threshold 15, and the -0.8 left
    // over becomes 0.
    return std::max(spent - static_cast<float>(thresholdOf(levelFor(spent))), 0.f);
}

float VipTable::totalAmountToSpendThisLevel(float spent) {
    const int level = levelFor(spent);
    if (level == 0) return static_cast<float>(ROWS[0].amount);
    // At level 1 this is 40 - 15 = 25. At the top both terms are 5500 and the band is 0, which
    // levelProgress must not divide by.
    return static_cast<float>(amountByIndex(level) - thresholdOf(level));
}

float VipTable::levelProgress(float spent) {
    if (levelFor(spent) >= MAX_LEVEL) return 1.f;
    const float total = totalAmountToSpendThisLevel(spent);
    if (total <= 0.f) return 1.f;
    return std::clamp(amountSpentThisLevel(spent) / total, 0.f, 1.f);
}

std::string VipTable::progressText(float spent, const base::LocaleFormat& forms) {
    return forms.pattern(static_cast<double>(amountSpentThisLevel(spent)), "$0.##") + " / " +
           forms.pattern(static_cast<double>(totalAmountToSpendThisLevel(spent)), "$0.##");
}

std::optional<VipTable::SpendMore> VipTable::spendMore(float totalPurchased, int level) {
    const double rounded = std::nearbyint(static_cast<double>(totalPurchased));
    if (rounded >= ROWS[MAX_LEVEL - 1].amount || level >= MAX_LEVEL) return std::nullopt;
    // With level 2 and 50.5 purchased, the row is {65, 40, 20} and the rounded spend 50, so 15
    // dollars remain for a 40 percent bonus.
    const VipRow& next = ROWS[static_cast<std::size_t>(std::max(level, 0))];
    return SpendMore{next.amount - static_cast<int>(rounded), next.bonus};
}

#include "rules/VipTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    const auto c = static_cast<std::int32_t>(credits > cap ? cap : credits);
    const float product = additionalPercentage(level) * static_cast<float>(c);
    return static_cast<std::int32_t>(std::trunc(product));
}

// The VIP ladder: 25 levels reached by cumulative money spent, each with a
// bonus percentage on credit purchases and a number of club points. Level 0
// means no threshold reached.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/LocaleFormat.h"

struct VipRow {
    int amount;  // cumulative dollars spent that reach the level
    int bonus;   // percent added to the credits of a purchase
    int clubPoints;
};

class VipTable {
public:
    static constexpr int MAX_LEVEL = 25;
    static constexpr std::array<VipRow, MAX_LEVEL> ROWS = {{
        {15, 20, 10},     {40, 30, 15},     {65, 40, 20},     {100, 50, 25},    {135, 55, 35},
        {185, 60, 45},    {250, 65, 55},    {325, 70, 65},    {400, 80, 75},    {500, 90, 100},
        {600, 100, 125},  {700, 110, 150},  {800, 120, 175},  {900, 130, 200},  {1000, 140, 225},
        {1250, 160, 275}, {1500, 180, 325}, {1750, 200, 375}, {2000, 220, 425}, {2500, 250, 500},
        {3000, 300, 575}, {3500, 350, 650}, {4000, 400, 725}, {4500, 450, 800}, {5500, 500, 1000},
    }};

    // Rows reached by `spent` rounded up to a whole dollar, counted from the first.
    static int levelFor(float spent);
    // Row i's amount; the last row's for i at or past the end.
    static int amountByIndex(int index);
    // The dollars still to spend for the next level (below the top level only).
    static float amountNeededForNextLevel(float spent);
    // The bonus of a level as a fraction (0 at level 0).
    static float additionalPercentage(int level);
    // The extra credits of a purchase of `credits` at `level`: the whole part of
    // the single-precision product, the credits capped at the 32-bit maximum.
    static std::int32_t purchaseBonus(std::int64_t credits, int level);

    // The threshold of a level: 0 for level 0, else the previous row's amount.
    static int thresholdOf(int level);
    // What has been spent above the current level's threshold (never below 0).
    static float amountSpentThisLevel(float spent);
    // The width of the current level's band: row 0 at level 0, else the next
    // row's amount less this level's threshold.
    static float totalAmountToSpendThisLevel(float spent);
    // 1 at the top level, else the share of the band spent (0 to 1).
    static float levelProgress(float spent);
    // "$5 / $25": spent this level and the band, each as $0.##.
    static std::string progressText(float spent, const base::LocaleFormat& forms);

    // What the spend-more window asks for: the next level's amount less
    // `totalPurchased` rounded to the nearest dollar (halves to even), with the
    // next level's bonus. None once the top is reached: the rounded amount at
    // the top threshold, or the top level already counted (the level rounds
    // up and may include the free item).
    struct SpendMore {
        int remaining;
        int bonus;
    };
    static std::optional<SpendMore> spendMore(float totalPurchased, int level);
};

// The texts the table's display writes: win amounts over the spots, the bet
// and side-bet labels, the experience percentage, and the hand result badges.
#pragma once

#include <string>
#include <string_view>

#include "base/Decimal.h"
#include "base/LocaleFormat.h"

// One row of the result badge: what it reads (a localisation key) and which
// backgrounds show.
struct HandBadge {
    std::string_view textKey;
    bool green = false;
    bool red = false;
    bool blue = false;
    bool yellow = false;
    bool specialBadgeOff = false;
};

class PresentationText {
public:
    static constexpr std::string_view NONE_KEY = "none";
    static constexpr std::string_view AMOUNT_PATTERN = "#,##0";

    // Amounts and shares in the player's language (`forms`).
    // "+5,000": a spot's win amount.
    static std::string winAmountText(const base::Decimal& amount, const base::LocaleFormat& forms);
    // A bet or stack amount, grouped.
    static std::string amountText(const base::Decimal& amount, const base::LocaleFormat& forms);
    // The side stake, or the localised "none" (`noneText`) when there is none.
    static std::string sideBetText(const base::Decimal& amount, std::string_view noneText,
                                   const base::LocaleFormat& forms);

    // The experience bar's percentage: value over target, not below 0, in
    // hundredths rounded down, at most 100. A target of 0 or less reads 0.
    static base::Decimal expPercent(double value, double target);
    // "24.68%".
    static std::string expPercentText(double value, double target, const base::LocaleFormat& forms);

    static const HandBadge& neutralBadge();
    static const HandBadge& winBadge();
    static const HandBadge& loseBadge();
    static const HandBadge& pushBadge();
    static const HandBadge& bustBadge();
};

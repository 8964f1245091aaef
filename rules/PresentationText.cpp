/*
 * Turns amounts and experience values into display strings through the caller's locale forms, and
 * hands out the fixed result badges. Both amount texts share one pattern, and the percentage text
 * formats what expPercent computes. The badges are built on first use and returned by reference.
 */
#include "rules/PresentationText.h"


std::string PresentationText::winAmountText(const base::Decimal& amount, const base::LocaleFormat& forms) {
    return "+" + forms.pattern(amount, AMOUNT_PATTERN);
}

std::string PresentationText::amountText(const base::Decimal& amount, const base::LocaleFormat& forms) {
    return forms.pattern(amount, AMOUNT_PATTERN);
}

std::string PresentationText::sideBetText(const base::Decimal& amount, std::string_view noneText,
                                          const base::LocaleFormat& forms) {
    // Zero and negative amounts both read noneText.
    if (amount > 0) return amountText(amount, forms);
    return std::string(noneText);
}

base::Decimal PresentationText::expPercent(double value, double target) {
    // The negated comparisons also catch NaN, which would slip past a plain "<= 0" test.
    if (!(target > 0) || !(value > 0)) return 0;
    // Exact decimals, so that 1,234 of 5,000 reads 24.68 and not 24.67.
    const base::Decimal ratio = base::Decimal::fromDouble(value) * 10000 / base::Decimal::fromDouble(target);
    // The ratio counts hundredths of a percent: 1 of 3 gives 3333.33, floored to 3333, so 33.33.
    const base::Decimal percent = ratio.floor() / 100;
    // 6,000 of 5,000 gives 120 and is capped to 100.
    return percent > 100 ? base::Decimal(100) : percent;
}

std::string PresentationText::expPercentText(double value, double target, const base::LocaleFormat& forms) {
    return forms.decimal(expPercent(value, target), 2) + "%";
}

const HandBadge& PresentationText::neutralBadge() {
    // The flags are positional: green, red, blue, yellow, specialBadgeOff.
    static const HandBadge badge{"", false, false, true, false, true};
    return badge;
}

const HandBadge& PresentationText::winBadge() {
    static const HandBadge badge{"WIN", true, false, false, false, false};
    return badge;
}

const HandBadge& PresentationText::loseBadge() {
    static const HandBadge badge{"LOSE", false, true, false, false, false};
    return badge;
}

const HandBadge& PresentationText::pushBadge() {
    static const HandBadge badge{"TIE", false, false, false, true, false};
    return badge;
}

const HandBadge& PresentationText::bustBadge() {
    static const HandBadge badge{"BUST", false, true, true, false, true};
    return badge;
}

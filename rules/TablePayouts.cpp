/*
 * Reads the natural side bet's ratio out of a knobs document and formats it as text. fromKnobs
 * starts from the default payouts and replaces the ratio only when ratioFrom accepts the setting.
 */
#include "rules/TablePayouts.h"

#include "base/NumberFormat.h"

using base::Decimal;

std::optional<Decimal> TablePayouts::ratioFrom(const nlohmann::ordered_json& value) {
    std::optional<Decimal> ratio;
    if (value.is_number()) {
        // The JSON library marks non-negative whole numbers as unsigned; reading them that way
        // keeps one above the signed 64-bit maximum from turning negative and being misreported.
        ratio = value.is_number_float() ? Decimal::fromDouble(value.get<double>())
                : value.is_number_unsigned() ? Decimal(value.get<std::uint64_t>())
                                             : Decimal(value.get<std::int64_t>());
    } else if (value.is_string()) {
        ratio = Decimal::parse(value.get<std::string>());
    }
    // One range test for numbers and text alike: 0 and 10 pass, 10.01 fails. A true, null or list
    // fails too, since neither branch above filled the ratio.
    if (!ratio || ratio->isNegative() || *ratio > Decimal(MAX_NATURAL_TO_ONE)) return std::nullopt;
    return ratio;
}

TablePayouts TablePayouts::fromKnobs(const nlohmann::ordered_json& document, std::string* problem) {
    TablePayouts payouts;
    if (problem) problem->clear();
    if (!document.is_object()) return payouts;
    const auto knob = document.find(KNOB);
    if (knob == document.end() || !knob->is_object()) return payouts;
    const auto setting = knob->find(SETTING);
    if (setting == knob->end()) return payouts;
    if (const std::optional<Decimal> ratio = ratioFrom(*setting)) {
        payouts.naturalToOne = *ratio;
    } else if (problem) {
        *problem = std::string(KNOB) + "." + SETTING + " must be a number from 0 to " +
                   std::to_string(MAX_NATURAL_TO_ONE) + ", not " + setting->dump() + "; it pays " +
                   defaultNaturalToOne().toString() + " to 1";
    }
    return payouts;
}

std::string TablePayouts::naturalToOneText() const { return base::formatNumber(naturalToOne, "0.##"); }

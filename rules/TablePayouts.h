// The payouts of the table that are tuning rather than rule: what the natural
// side bet pays per credit staked, besides the stake (1.75 to 1 unless the
// knobs say otherwise). Every other spot's payout is fixed by the settlement.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/Decimal.h"

struct TablePayouts {
    // The knob and its setting in the knobs document.
    static constexpr const char* KNOB = "natural_side_bet";
    static constexpr const char* SETTING = "pays";
    // No spot returns more than a pair does (10 to 1), which also keeps the
    // simulator's sums of many rounds inside the decimal's range.
    static constexpr int MAX_NATURAL_TO_ONE = 10;

    static base::Decimal defaultNaturalToOne() { return base::Decimal(175, 2); }

    base::Decimal naturalToOne = defaultNaturalToOne();

    // The ratio as a caption writes it before "to 1": "1.75", "9".
    std::string naturalToOneText() const;

    // A ratio as a document writes it: a number or a text of one, from 0 to
    // MAX_NATURAL_TO_ONE; nothing otherwise.
    static std::optional<base::Decimal> ratioFrom(const nlohmann::ordered_json& value);
    // The payouts of a whole knobs document. A setting that is absent gives the
    // default; one that is not a ratio gives the default and says why in
    // `problem` (left empty otherwise).
    static TablePayouts fromKnobs(const nlohmann::ordered_json& document, std::string* problem = nullptr);

    bool operator==(const TablePayouts&) const = default;
};

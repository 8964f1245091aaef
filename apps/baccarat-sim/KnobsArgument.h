// The simulator's --knobs argument: the knobs document whose natural side bet
// ratio the odds and the played rounds settle with, the game's shipped one
// (data/knobs.json) unless another is named.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "rules/TablePayouts.h"

namespace sim {

// The payouts of the named document, or of the shipped one when none is named;
// the reason when a named document cannot be read. A shipped document that is
// missing, or a ratio that is not one, is said on standard error and the
// default applies, as in the game.
std::variant<TablePayouts, std::string> payoutsFromKnobs(const std::optional<std::string>& path);

}  // namespace sim

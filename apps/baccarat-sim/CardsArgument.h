// The simulator's --cards argument, "A=32,2=32,...,K=32": the cards of a shoe counted by
// rank (a rank left out counts 0), shared by the odds and play commands.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "rules/BaccaratOdds.h"

namespace sim {

// The counts, or the reason the text is refused.
std::variant<BaccaratOdds::Composition, std::string> parseCardsArgument(std::string_view text);
// An argument as a message shows it: cut when long.
std::string shownArgument(std::string_view text);

}  // namespace sim

// The table's tuned payouts as the shipped knobs give them, for the settlement,
// the odds and the felt's caption alike; the defaults before the knobs load.
#pragma once

#include "rules/TablePayouts.h"

namespace PayoutKnobs {

TablePayouts current();

}  // namespace PayoutKnobs

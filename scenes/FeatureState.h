// What the driver's state report says of the features: each locker entry
// with its level and whether it is open, the happy hour on now (its
// description) or null, the timeline strip's items, and the granted-items
// window's contents while it is shown.
#pragma once

#include <nlohmann/json.hpp>

namespace FeatureState {

// {"features": [...], "happy_hour": …, "timeline": [...], "granted": …}
nlohmann::json report();

}  // namespace FeatureState

// The engine's positions, scales and screen points are the base value types.
#pragma once

#include "base/Vec.h"

namespace engine {

using base::Vec2;
using base::Vec3;

}  // namespace engine

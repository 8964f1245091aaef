// The geometry of a radially filled sprite, shared by the draw back ends: a fan of triangles
// from the sweep's centre that covers exactly the swept share of the sprite's rectangle.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct FanVertex {
    float x = 0;  // on the output, turned as the command asks
    float y = 0;
    float u = 0;  // across the sprite's frame, 0 to 1 (flipped when the command is)
    float v = 0;
};

// Three vertices a triangle; empty when nothing of the sprite is swept.
std::vector<FanVertex> radialFan(const SpriteCommand& c);

}  // namespace engine

// The pictures a back end uploads at start-up, handed to it by the application: one painter
// per atlas, called in order, so that the first atlas can be drawn while the rest is painted.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

using AtlasPainter = std::function<Atlas(TextRasterizer& text)>;
using ArtSource = std::vector<AtlasPainter>;

}  // namespace engine

// The driver's layout report: what a player sees and touches of the scene as
// measured on screen (the ink and cap height of every printed label, the box
// of every touch area with whether a tap at its centre reaches it), so that a
// test can hold every window to the sizes a fingertip and an eye need.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/render/SceneRenderer.h"
#include "engine/toolkit/Rect.h"

namespace engine {

class Camera;
class Engine;
class GameObject;

// The interface and card faces' capital letters stand this share of a font's pixel size high.
inline constexpr float CAP_HEIGHT_PER_EM = 0.729f;

// The highest enabled camera that shows the object's layer: the one a tap goes through.
const Camera* cameraFor(const Engine& engine, const GameObject& object);
// The object's touch area on screen, else its widget's; none without either.
std::optional<ui::Rect> screenRect(const Engine& engine, const GameObject& object);

// `printed` is what the last recorded build printed; with `root`, only what lies below it.
// {"screen": {width, height}, "texts": [{name, text, x, y, width, height, cap}],
//  "touches": [{name, x, y, width, height, reached}]}: texts clipped to their panels and
// to the screen (those left with no ink are not listed), touch areas of active objects
// that take input.
nlohmann::json layoutReport(Engine& engine, const std::vector<PrintedText>& printed, const GameObject* root);

}  // namespace engine

// The order the UI is drawn and hit in, written once so both agree: the visible
// widgets a camera sees, by draw depth, and in scene order (depth first, children
// in order) where depths are equal, so the later one is drawn on top.
#pragma once

#include <vector>

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace engine::ui {

class Widget;

std::vector<Widget*> drawOrder(const Engine& engine, const Camera& camera);

}  // namespace engine::ui

// The popups' portrait arrangement: each window laid out here has its own
// portrait shape (its frame's size, where each part goes, the size of the
// parts that change shape) held by layout components beside its landscape
// one, so that on a phone held upright it is neither shrunk nor cut. Windows
// not laid out here are shrunk to the screen's width by the portrait table.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

class PortraitWindows {
public:
    // Adds the layout components to the windows found just below `parent`.
    static void arrange(engine::GameObject* parent);
    // Whether the window of that name has a portrait layout here.
    static bool laidOut(std::string_view window);
};

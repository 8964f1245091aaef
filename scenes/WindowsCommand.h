// The driver's "open NAME" and "close NAME" commands: queue a popup of the
// game scene by its object's name with the window manager, as the part that
// owns it would, and take it away again, so that a test can look at any window
// without first playing into it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class WindowsCommand {
public:
    // open NAME: {"ok", "window"} once queued; the next frame shows it.
    static nlohmann::json open(const std::vector<std::string>& args);
    // close NAME: off the queue, and hidden when shown.
    static nlohmann::json close(const std::vector<std::string>& args);
};

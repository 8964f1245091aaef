// What the driver reports of the free credits and the VIP ladder: the bonus
// button's state, amount, pips and remaining time; the VIP level, progress
// text and bar; the video alert on screen; and why the store was opened.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class EconomyState {
public:
    // The "bonus", "vip", "alert" and "store_context" fields.
    static nlohmann::json report();
    // "network on|off": the device's reachability, for the video alerts.
    static nlohmann::json networkCommand(const std::vector<std::string>& args);
};

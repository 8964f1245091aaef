// The credits as the driver's state reports them, and an amount grouped by
// thousands as the store's English labels show it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

inline std::int64_t credits(const nlohmann::json& state) { return std::stoll(state["credits"].get<std::string>()); }

inline std::string grouped(std::int64_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

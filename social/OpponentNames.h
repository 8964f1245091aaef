// The names and pictures of the generated leaderboard opponents, made from
// their seeds so that an opponent keeps its name whenever its board is rebuilt.
#pragma once

#include <cstdint>
#include <string>

class OpponentNames {
public:
    // A first name and an initial, such as "Nora T.".
    static std::string name(std::int64_t seed);
    // An index into the avatar list (0 to count - 1); 0 when count is 0.
    static int avatarIndex(std::int64_t seed, int count);
};

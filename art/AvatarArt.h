// The profile pictures a player can choose from, painted at start-up into the
// "avatars" atlas: round portraits of players and casino emblems on coloured
// plates with a gold rim, "avatar_00" to "avatar_15" in atlas order, and the
// "bigstar" badge the profile card wears.
#pragma once

#include <string>

#include "engine/render/Atlas.h"
#include "engine/render/TextRasterizer.h"

class AvatarArt {
public:
    static constexpr const char* ATLAS = "avatars";
    static constexpr int COUNT = 16;
    static constexpr int SIZE = 112;  // pixels of each picture

    // "avatar_" and the index in two digits.
    static std::string spriteName(int index);
    static engine::Atlas build(engine::TextRasterizer& fonts);
};

// The features that open with the player's level (and some only for a player
// who has bought something): the entries, whether one is open, the
// descriptions their announcements show, and the list the timeline strip
// shows of what opens next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class InfoKey : std::int32_t {
    NONE = 0,
    COUPONS = 1,
    DAILYGOALS = 2,
    HAPPYHOUR = 3,
    LEADERBOARDS = 4,
    SCRAPBOOKS = 5,
    TOURNAMENTS = 6,
    HIGHROLLER = 7,
    CLUBS = 8,
};

// The description an announcement shows, with the label's colour tags; empty
// for NONE and for a value outside the enumeration.
std::string_view infoDescription(InfoKey key);

struct LockedFeature {
    std::string featureName;  // also the title shown; empty for a milestone
    std::string spriteAtlas;  // empty: the popup's own atlas
    std::string spriteName;
    std::int32_t unlockLevel = 0;
    bool purchaseRequired = false;
    bool displaysPopUp = false;
    bool launchOptions = false;
    InfoKey localizeInfoKey = InfoKey::NONE;
    bool onTimeLine = false;
    // What the announcement says of a feature the keys have no text for.
    std::string info;
};

// The announcement's text: the key's description, or the entry's own for NONE.
std::string announcementText(const LockedFeature& feature);

// Open when the level reaches the entry's and, for one that needs a purchase, the player is a purchaser.
bool featureOpen(const LockedFeature& feature, int playerLevel, bool purchaser);

struct TimelineSettings {
    bool continuousTimeLine = false;
    std::string milestoneSpriteName = "gift2";
    int milestoneLevelGap = 10;
};

// What the strip shows: the timeline entries still above the level, in list
// order; with a continuous timeline and at most three of them, milestones
// fill the list to four (at the next multiples of the gap past the last
// entry, or past the level when none is left); sorted by level.
std::vector<LockedFeature> timelineFeatures(const std::vector<LockedFeature>& entries, int playerLevel,
                                            const TimelineSettings& settings);

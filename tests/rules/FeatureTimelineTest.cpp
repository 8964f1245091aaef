/*
 * Checks which features a player sees ahead, when a feature opens and what text announces it.
 * timelineFeatures keeps the entries past the player's level in level order and may pad them with
 * milestones, which are LockedFeature values with an empty name. The tests turn that list into
 * short strings to compare it.
 */
#include "rules/FeatureTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LockedFeature entry(std::string name, int level, bool onTimeLine = true, bool purchase = false) {
    LockedFeature f;
    f.featureName = std::move(name);
    f.unlockLevel = level;
    f.onTimeLine = onTimeLine;
    f.purchaseRequired = purchase;
    return f;
}

// The levels of a timeline, a milestone written as its level with a "*".
std::vector<std::string> shown(const std::vector<LockedFeature>& list) {
    std::vector<std::string> out;
    for (const LockedFeature& f : list)
        out.push_back(f.featureName.empty() ? std::to_string(f.unlockLevel) + "*" : f.featureName);
    return out;
}

TEST(FeatureTimeline, ShowsWhatOpensNextAndFillsWithMilestones) {
    const std::vector<LockedFeature> four = {entry("B", 8), entry("A", 3), entry("Hidden", 4, false), entry("C", 12),
                                             entry("D", 15), entry("E", 20)};
    struct Case {
        const char* what;
        std::vector<LockedFeature> entries;
        int level;
        bool continuous;
        int gap;
        std::vector<std::string> expected;
    };
    // Padding brings a short list up to four, at multiples of the gap past the last entry shown,
    // or past the level when no entry is left. Level 12 with an entry at 15 gives 20, 30 and 40.
    // Level 8 drops the entry at 8 as already open and keeps 12, 15 and 20, so one milestone at 30
    // is added.
    const std::vector<Case> cases = {
        {"one entry left, then milestones past it", {entry("X", 15)}, 12, true, 10, {"X", "20*", "30*", "40*"}},
        {"everything open: milestones past the level", {entry("X", 5)}, 40, true, 10, {"50*", "60*", "70*", "80*"}},
        {"a level on a multiple of the gap goes on to the next", {}, 20, true, 10, {"30*", "40*", "50*", "60*"}},
        {"more than three entries: no milestones, sorted", four, 1, true, 10, {"A", "B", "C", "D", "E"}},
        {"entries at or below the level and off-timeline ones left out", four, 8, true, 10,
         {"C", "D", "E", "30*"}},
        {"not continuous: no milestones", {entry("X", 15)}, 12, false, 10, {"X"}},
        {"a gap below one adds no milestones", {entry("X", 15)}, 12, true, 0, {"X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimelineSettings settings;
        settings.continuousTimeLine = c.continuous;
        settings.milestoneLevelGap = c.gap;
        const std::vector<LockedFeature> list = timelineFeatures(c.entries, c.level, settings);
        EXPECT_EQ(shown(list), c.expected);
        for (const LockedFeature& f : list)
            if (f.featureName.empty()) {
                EXPECT_EQ(f.spriteName, "gift2");
            }
    }
}

// Both conditions must hold: level 4 is too low even for a purchaser, and level 7 does not help
// without a purchase. Reaching the unlock level exactly is enough, as the free entry shows.
TEST(FeatureTimeline, AFeatureThatNeedsAPurchaseOpensOnlyForAPurchaser) {
    const LockedFeature paid = entry("HIGH ROLLER", 5, true, true);
    EXPECT_FALSE(featureOpen(paid, 7, false));
    EXPECT_TRUE(featureOpen(paid, 7, true));
    EXPECT_FALSE(featureOpen(paid, 4, true));
    EXPECT_TRUE(featureOpen(entry("FREE", 5), 5, false));
}

TEST(FeatureTimeline, EachInfoKeyHasItsDescription) {
    EXPECT_EQ(infoDescription(InfoKey::NONE), "");
    EXPECT_EQ(infoDescription(InfoKey::HAPPYHOUR),
              "[00f6ff]Happy Hour:[-] Play during Happy Hour to get special benefits.");
    EXPECT_EQ(infoDescription(static_cast<InfoKey>(42)), "");
    LockedFeature own = entry("WATCH VIDEOS", 3);
    own.info = "Videos";
    EXPECT_EQ(announcementText(own), "Videos") << "a feature the keys have no text for says its own";
    // A key that has a text wins over the feature's own info, which is still set here.
    own.localizeInfoKey = InfoKey::CLUBS;
    EXPECT_EQ(announcementText(own), infoDescription(InfoKey::CLUBS));
}

}  // namespace

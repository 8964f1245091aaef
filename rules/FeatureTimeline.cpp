/*
 * Decides which level-gated features are open, what their announcements say and which ones the
 * strip lists next. Announcement text comes from the key's fixed description first and the entry's
 * own text second. The strip is built in a fixed order: filter by level, top up with milestones,
 * then sort. Nothing is stored between calls.
 */
#include "rules/FeatureTimeline.h"

#include <algorithm>

std::string_view infoDescription(InfoKey key) {
    switch (key) {
        case InfoKey::NONE: return "";
        case InfoKey::COUPONS: return "[00f6ff]Coupons:[-] Save money on Credits by using Coupons.";
        case InfoKey::DAILYGOALS:
            return "[00f6ff]Daily Goals:[-] Complete the Daily Goals for a big Credit prize. New Daily Goals every day!";
        case InfoKey::HAPPYHOUR: return "[00f6ff]Happy Hour:[-] Play during Happy Hour to get special benefits.";
        case InfoKey::LEADERBOARDS:
            return "[00f6ff]Leaderboards:[-] Earn the most winnings and compete against players all over the world.";
        case InfoKey::SCRAPBOOKS:
            return "[00f6ff]Scrapbooks:[-] Complete Scrapbooks to earn Credit rewards. Use Keys to unlock scapbooks "
                   "pieces.";
        case InfoKey::TOURNAMENTS:
            return "[00f6ff]Tournaments:[-] Compete for huge prize pools by playing in Tournaments.";
        case InfoKey::HIGHROLLER: return "[00f6ff]High Roller:[-] Bet up to 300,000! Min bet for each slot is 100!";
        case InfoKey::CLUBS: return "[00f6ff]Clubs:[-] Work together with your Club to earn free credits.";
    }
    // Reached by a value cast from outside the enumeration; the empty text makes
    // announcementText() fall back to the entry's info.
    return "";
}

std::string announcementText(const LockedFeature& feature) {
    const std::string_view described = infoDescription(feature.localizeInfoKey);
    return described.empty() ? feature.info : std::string(described);
}

bool featureOpen(const LockedFeature& feature, int playerLevel, bool purchaser) {
    if (feature.purchaseRequired && !purchaser) return false;
    // Reaching the exact level opens a feature, and the same level removes it from the strip,
    // which keeps only higher ones.
    return playerLevel >= feature.unlockLevel;
}

std::vector<LockedFeature> timelineFeatures(const std::vector<LockedFeature>& entries, int playerLevel,
                                            const TimelineSettings& settings) {
    std::vector<LockedFeature> list;
    for (const LockedFeature& entry : entries)
        if (entry.onTimeLine && entry.unlockLevel > playerLevel) list.push_back(entry);
    const int gap = settings.milestoneLevelGap;
    // A gap below 1 would put every milestone at one level (or divide by zero).
    if (list.size() <= 3 && settings.continuousTimeLine && gap > 0) {
        // The list is not sorted yet, so back() is the last match in entry order.
        const long long base = list.empty() ? playerLevel : list.back().unlockLevel;
        // Gives the first multiple strictly above base: 23 with gap 10 gives 23 - 3 + 10 = 30, and
        // 30 gives 40. The inner + gap keeps the remainder non-negative for a negative base.
        const long long first = base - (base % gap + gap) % gap + gap;
        // Taken before the loop, since each push_back changes the list's size.
        const std::size_t count = 4 - list.size();
        for (std::size_t i = 0; i < count; ++i) {
            LockedFeature milestone;
            milestone.unlockLevel = static_cast<std::int32_t>(std::min<long long>(first + static_cast<long long>(i) * gap, INT32_MAX));
            milestone.spriteName = settings.milestoneSpriteName;
            list.push_back(milestone);
        }
    }
    // Being stable, the sort keeps a real entry ahead of a milestone at the same level.
    std::stable_sort(list.begin(), list.end(),
                     [](const LockedFeature& a, const LockedFeature& b) { return a.unlockLevel < b.unlockLevel; });
    return list;
}

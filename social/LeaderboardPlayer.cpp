#include "social/LeaderboardPlayer.h"

#include <cmath>

LeaderboardPlayer::LeaderboardPlayer(int index, std::int64_t seed)
    : index_(index), seed(seed), random(static_cast<std::uint64_t>(seed)) {}

void LeaderboardPlayer::GainCredits(int minuteCount, int lowThreshold, int highThreshold, int periodMinutes) {
    if (minuteCount <= 0 || periodMinutes <= 0) return;
    // Per-minute bounds in single precision, as the thresholds are per period.
    const int lo = static_cast<int>(std::floor(static_cast<float>(lowThreshold) / static_cast<float>(periodMinutes)));
    const int hi =
        static_cast<int>(std::floor(static_cast<float>(highThreshold) / static_cast<float>(periodMinutes))) + 1;
    // Higher places earn more: index 0 keeps half of each draw, index 20 all of it.
    const float share = static_cast<float>(index_) / 20.0f * 0.5f + 0.5f;
    const int top = hi < lo ? lo : hi;
    // Locals for the loop, so the draws pipeline; gains are never negative, so
    // truncation is their floor.
    OpponentRandom draws = random;
    int earned = 0;
    for (int m = 0; m < minuteCount; ++m) earned += static_cast<int>(share * static_cast<float>(draws.nextInt(lo, top)));
    random = draws;
    credits += earned;
}

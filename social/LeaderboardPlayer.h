// One generated opponent of a leaderboard: its place on the board, the seed
// its generator starts from, and the credits it has earned over the minutes
// of the period simulated so far. Rebuilt from the seed, it earns the same
// credits minute by minute every time.
#pragma once

#include <cstdint>


// The opponents' generator: SplitMix64, the same sequence for a seed on every
// platform, and cheap enough that finishing a week of twenty opponents (some
// two hundred thousand draws) stays well under a millisecond.
class OpponentRandom {
public:
    explicit OpponentRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform enough in [lo, hi) for ranges far below 2^32 (a multiply-shift of the high word).
    int nextInt(int lo, int hi) {
        if (hi <= lo + 1) return lo;
        const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
        return lo + static_cast<int>(((next() >> 32) * range) >> 32);
    }

private:
    std::uint64_t state_;
};

class LeaderboardPlayer {
public:
    LeaderboardPlayer(int index, std::int64_t seed);

    // Earns credits for `minuteCount` minutes of a period of `periodMinutes`
    // minutes whose whole-period score lies between the two thresholds.
    void GainCredits(int minuteCount, int lowThreshold, int highThreshold, int periodMinutes);

    int index_ = 0;
    std::int64_t seed = 0;
    OpponentRandom random;
    int credits = 0;
    int minutes = 0;  // minutes of the period already simulated
};

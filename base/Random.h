// A fast 64-bit pseudo-random generator (xoshiro256**, seeded through
// splitmix64). A value type: copy it to fork a stream, make one per thread.
#pragma once

#include <bit>
#include <cstdint>

namespace base {

class Random {
public:
    explicit Random(std::uint64_t seed);

    // Inline: the shoe and the simulator draw from it in their innermost loops.
    std::uint64_t nextU64() {
        const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = std::rotl(state_[3], 45);
        return result;
    }
    // Uniform in [minInclusive, maxExclusive) without modulo bias; an empty
    // range gives minInclusive. Throws std::invalid_argument when max < min.
    int nextInt(int minInclusive, int maxExclusive);
    double nextDouble();  // [0, 1), 53 random bits
    // [min, max); gives min when the range is empty.
    float nextFloat(float min, float max);

    std::uint64_t seed() const { return seed_; }

    // The process-wide generator, for the main thread. Its seed comes from
    // seedShared() when called first, else from the environment variable
    // BACCARAT_SEED when it holds an integer, else from the clock; the seed
    // is logged so a run can be repeated.
    static Random& shared();
    // Reseeds the process-wide generator (tests and tools).
    static void seedShared(std::uint64_t seed);

private:
    std::uint64_t state_[4];
    std::uint64_t seed_;
};

}  // namespace base

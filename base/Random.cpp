/*
 * Seeds the generator and shapes its raw 64-bit draws into bounded integers, doubles and floats. A
 * single seed is expanded through splitmix64 into the four state words, so equal seeds give equal
 * streams. The process-wide instance sits in an optional that is filled on first use or by
 * seedShared; access to it is not locked.
 */
#include "base/Random.h"

#include <bit>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Log.h"

namespace base {

namespace {

// Advances x as well as returning a mixed value, so repeated calls on one variable yield a
// sequence.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}


std::optional<std::uint64_t> seedFromEnvironment() {
    const char* text = std::getenv("BACCARAT_SEED");
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string_view view(text);
    const char* end = view.data() + view.size();
    std::uint64_t value = 0;
    if (!view.empty() && view.front() == '-') {
        std::int64_t negative = 0;
        const auto result = std::from_chars(view.data(), end, negative);
        if (result.ec == std::errc() && result.ptr == end) {
            // Negative seeds keep their two's complement bits: -1 becomes 18446744073709551615,
            // and setting that number instead gives the same stream.
            return static_cast<std::uint64_t>(negative);
        }
    } else {
        const auto result = std::from_chars(view.data(), end, value);
        // The whole text must be a number that fits; empty text, "12x" or an overflow falls
        // through to the warning.
        if (result.ec == std::errc() && result.ptr == end) {
            return value;
        }
    }
    Log::warning("Random :: BACCARAT_SEED is not an integer: \"" + std::string(view) + "\", seeding from the clock");
    return std::nullopt;
}

std::uint64_t seedFromClock() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    // The rotation moves the fast-changing low bits of the steady clock into the upper half, away
    // from those of the wall clock.
    std::uint64_t mix = static_cast<std::uint64_t>(wall) ^ std::rotl(static_cast<std::uint64_t>(steady), 32);
    return splitmix64(mix);
}

std::optional<Random>& sharedSlot() {
    static std::optional<Random> slot;
    return slot;
}

}  // namespace

Random::Random(std::uint64_t seed) : seed_(seed) {
    std::uint64_t x = seed;
    // The generator would stay at zero forever from an all-zero state. The four splitmix64 outputs
    // are distinct, so at most one word can be zero.
    for (auto& word : state_) {
        word = splitmix64(x);
    }
}

int Random::nextInt(int minInclusive, int maxExclusive) {
    if (maxExclusive < minInclusive) {
        throw std::invalid_argument("Random::nextInt: max below min");
    }
    // Widened before subtracting, since the distance between two ints can exceed an int.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // A range of zero or one value returns without a draw and leaves the stream where it was.
    if (range <= 1) {
        return minInclusive;
    }
    // Multiply-and-shift with rejection of the short first band (Lemire).
    __extension__ using U128 = unsigned __int128;
    U128 product = static_cast<U128>(nextU64()) * range;
    auto low = static_cast<std::uint64_t>(product);
    if (low < range) {
        // This is 2^64 mod range, computed only when low makes a rejection possible. For a range
        // of 10 it is 6, so products whose low half is 0 to 5 are drawn again.
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<U128>(nextU64()) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 64));
}

double Random::nextDouble() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

float Random::nextFloat(float min, float max) {
    // Written as a negation so a NaN bound also returns min.
    if (!(max > min)) {
        return min;
    }
    // Uses 24 bits, as many as a float holds exactly, so unit stays below 1.
    const float unit = static_cast<float>(nextU64() >> 40) * 0x1.0p-24f;
    const float value = min + (max - min) * unit;
    // Rounding can land on max itself; the range is half open.
    return value < max ? value : std::nextafter(max, min);
}

Random& Random::shared() {
    auto& slot = sharedSlot();
    if (!slot) {
        const auto fromEnvironment = seedFromEnvironment();
        const std::uint64_t seed = fromEnvironment ? *fromEnvironment : seedFromClock();
        slot.emplace(seed);
        Log::info(std::string("Random :: shared generator seeded ") + (fromEnvironment ? "from BACCARAT_SEED " : "from the clock ") +
                  std::to_string(seed));
    }
    return *slot;
}

void Random::seedShared(std::uint64_t seed) { sharedSlot().emplace(seed); }

}  // namespace base

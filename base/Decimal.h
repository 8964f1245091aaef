// Exact decimal number for credits and experience: a 96-bit unsigned
// coefficient, a sign and a power-of-ten scale from 0 to 28. Arithmetic never
// wraps: a result beyond the 96-bit range throws DecimalOverflow.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace base {

// Thrown when a result does not fit in 96 bits of coefficient.
class DecimalOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

enum class RoundingMode {
    HalfEven = 0,      // ties go to the even neighbour (banker's rounding)
    AwayFromZero = 1,  // ties go away from zero
    TowardZero = 2,    // drops the digits (truncation)
};

class Decimal {
public:
    static constexpr int MAX_SCALE = 28;

    constexpr Decimal() = default;

    // Implicit from any integer type, so `Decimal d = 100;` and `d * 2` work.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Decimal(T value) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(value);
            // Negating through unsigned keeps INT64_MIN well defined.
            lo_ = wide < 0 ? 0 - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
            meta_ = wide < 0 ? SIGN_BIT : 0;
        } else {
            lo_ = static_cast<std::uint64_t>(value);
        }
    }

    // unscaled × 10^-scale: Decimal(195, 2) is 1.95. Throws std::out_of_range
    // when scale is outside 0..28.
    Decimal(std::int64_t unscaled, int scale);

    // Rounds to at most 15 significant digits and drops trailing zeros after
    // the point, so 0.1 becomes exactly 0.1. NaN, infinities and magnitudes
    // beyond max() throw DecimalOverflow.
    static Decimal fromDouble(double value);

    // Invariant text: optional surrounding whitespace, optional sign, digits
    // with an optional '.'. More than 28 fractional digits round half-even;
    // anything else, or a value too large, gives nullopt.
    static std::optional<Decimal> parse(std::string_view text);

    static Decimal max();
    static Decimal min();
    static constexpr Decimal zero() { return Decimal(); }
    static constexpr Decimal one() { return Decimal(1); }

    friend Decimal operator+(const Decimal& a, const Decimal& b) {
        if (((a.meta_ | b.meta_) & HIGH_MASK) == 0) {
            if (a.meta_ == b.meta_) {
                const std::uint64_t sum = a.lo_ + b.lo_;
                return raw(sum, a.meta_ | (sum < a.lo_ ? 1u : 0u));
            }
            if (((a.meta_ ^ b.meta_) & SCALE_MASK) == 0) {
                if (a.lo_ >= b.lo_) {
                    const std::uint64_t difference = a.lo_ - b.lo_;
                    return raw(difference, difference != 0 ? a.meta_ : a.meta_ & SCALE_MASK);
                }
                return raw(b.lo_ - a.lo_, b.meta_);
            }
        }
        return addSlow(a, b, false);
    }
    friend Decimal operator-(const Decimal& a, const Decimal& b) {
        if (((a.meta_ | b.meta_) & HIGH_MASK) == 0 && ((a.meta_ ^ b.meta_) & SCALE_MASK) == 0) {
            return a + (-b);
        }
        return addSlow(a, b, true);
    }
    friend Decimal operator*(const Decimal& a, const Decimal& b) {
        if (((a.meta_ | b.meta_) & HIGH_MASK) == 0) {
            const std::uint64_t scale = ((a.meta_ & SCALE_MASK) + (b.meta_ & SCALE_MASK)) >> SCALE_SHIFT;
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            mul64(a.lo_, b.lo_, low, high);
            if (high <= 0xFFFFFFFFu && scale <= MAX_SCALE) {
                const bool nonZero = (low | high) != 0;
                return raw(low, high | (scale << SCALE_SHIFT) | (nonZero ? (a.meta_ ^ b.meta_) & SIGN_BIT : 0));
            }
        }
        return mulSlow(a, b);
    }
    // Rounds half-even to as many digits as fit (scale at most 28); the exact
    // quotient keeps the scale of a minus the scale of b where it can.
    // Throws std::domain_error on division by zero.
    friend Decimal operator/(const Decimal& a, const Decimal& b);

    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    constexpr Decimal operator-() const { return raw(lo_, isZero() ? meta_ : meta_ ^ SIGN_BIT); }

    // Orders by value: 1.50 and 1.5 are equivalent.
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
        if (a.meta_ == b.meta_ && (a.meta_ & HIGH_MASK) == 0) {
            if (a.lo_ == b.lo_) {
                return std::weak_ordering::equivalent;
            }
            return (a.lo_ < b.lo_) != a.isNegative() ? std::weak_ordering::less : std::weak_ordering::greater;
        }
        return compareSlow(a, b);
    }
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

    constexpr Decimal abs() const { return raw(lo_, meta_ & ~SIGN_BIT); }

    // Drops the fraction (toward zero); the result has scale 0.
    Decimal truncate() const;
    Decimal floor() const;
    Decimal ceiling() const;
    // Rounds to `decimals` digits after the point (clamped to 0..28); a value
    // with no more digits than that is returned unchanged.
    Decimal round(int decimals = 0, RoundingMode mode = RoundingMode::HalfEven) const;

    // Invariant text that keeps the scale: "1.50", "-0.5", "100".
    std::string toString() const;
    double toDouble() const;
    // Truncates toward zero; throws DecimalOverflow outside the 64-bit range.
    std::int64_t toInt64() const;

    constexpr bool isZero() const { return (lo_ | (meta_ & HIGH_MASK)) == 0; }
    constexpr bool isNegative() const { return (meta_ & SIGN_BIT) != 0; }
    constexpr int scale() const { return static_cast<int>((meta_ & SCALE_MASK) >> SCALE_SHIFT); }

    // Equal values (1.5 and 1.50) hash alike.
    std::size_t hash() const;

private:
    // The slow paths cover differing scales, coefficients above 64 bits and
    // every result that needs rounding or an overflow check.
    static Decimal addSlow(const Decimal& a, const Decimal& b, bool subtract);
    static Decimal mulSlow(const Decimal& a, const Decimal& b);
    static std::weak_ordering compareSlow(const Decimal& a, const Decimal& b);

    static void mul64(std::uint64_t a, std::uint64_t b, std::uint64_t& low, std::uint64_t& high) {
        __extension__ using U128 = unsigned __int128;
        const U128 product = static_cast<U128>(a) * b;
        low = static_cast<std::uint64_t>(product);
        high = static_cast<std::uint64_t>(product >> 64);
    }

    static constexpr Decimal raw(std::uint64_t low, std::uint64_t meta) {
        Decimal d;
        d.lo_ = low;
        d.meta_ = meta;
        return d;
    }
    constexpr std::uint32_t hi() const { return static_cast<std::uint32_t>(meta_); }

    friend class DecimalAccess;

    // Two whole words, so results are stored and loaded without partial writes.
    static constexpr std::uint64_t HIGH_MASK = 0xFFFFFFFFull;
    static constexpr int SCALE_SHIFT = 32;
    static constexpr std::uint64_t SCALE_MASK = 0xFFull << SCALE_SHIFT;
    static constexpr std::uint64_t SIGN_BIT = 1ull << 40;

    std::uint64_t lo_ = 0;    // low 64 bits of the coefficient
    std::uint64_t meta_ = 0;  // high 32 bits of the coefficient, the scale, the sign (never set on zero)
};

std::ostream& operator<<(std::ostream& out, const Decimal& value);

}  // namespace base

template <>
struct std::hash<base::Decimal> {
    std::size_t operator()(const base::Decimal& value) const noexcept { return value.hash(); }
};

/*
 * Implements the arithmetic, rounding, comparison and text conversion that the inline fast paths
 * of Decimal leave over. An operation first lines its operands up on a common scale or adds their
 * scales, then computes an exact magnitude in 128 bits, or in a 256-bit Wide where that is too
 * narrow. A result too long for 96 bits or 28 fractional digits gives up low fractional digits
 * with half-even rounding, and overflows only when no fraction is left to give up. DecimalAccess
 * packs the finished coefficient, scale and sign into the private words. There is no shared
 * mutable state, only a constant table of powers of ten.
 */
#include "base/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace base {

__extension__ using U128 = unsigned __int128;

namespace {

// 2^96 - 1, or 79228162514264337593543950335: 32 one bits above 64 one bits. Anything larger would
// run into the scale bits when packed.
constexpr U128 MAX_COEFFICIENT = (static_cast<U128>(0xFFFFFFFFu) << 64) | ~std::uint64_t{0};
// The largest power of ten that fits in 64 bits, which makes 19 digits the chunk size for Wide
// arithmetic and for printing.
constexpr std::uint64_t TEN_POW_19 = 10'000'000'000'000'000'000ull;

constexpr auto POW10 = [] {
    // Holds 10^0 to 10^38. The latter is the largest power of ten below 2^128, so an exponent
    // passed to pow10 must stay within 0..38.
    struct Table {
        U128 values[39];
    } table{};
    U128 p = 1;
    for (int i = 0; i < 39; ++i) {
        table.values[i] = p;
        // The last pass wraps here after 10^38 has been stored; unsigned wrapping is well defined
        // and the wrapped value is never put in the table.
        p *= 10;
    }
    return table;
}();

constexpr U128 pow10(int exponent) { return POW10.values[exponent]; }

// An exact intermediate magnitude: aligned sums and full products need up
// to 192 bits before they are rounded back into 96.
struct Wide {
    // Least significant limb first.
    std::uint64_t limb[4] = {0, 0, 0, 0};

    explicit Wide(U128 value) {
        limb[0] = static_cast<std::uint64_t>(value);
        limb[1] = static_cast<std::uint64_t>(value >> 64);
    }

    // Schoolbook multiplication by one limb. A carry out of the top limb is dropped, so the
    // product must stay below 2^256; a 96-bit coefficient times 10^28 needs about 190 bits.
    void multiply(std::uint64_t factor) {
        U128 carry = 0;
        for (auto& word : limb) {
            const U128 product = static_cast<U128>(word) * factor + carry;
            word = static_cast<std::uint64_t>(product);
            carry = product >> 64;
        }
    }

    // Splits the power because a factor must fit in 64 bits: an exponent of 28 becomes 10^19
    // followed by 10^9.
    void multiplyPow10(int exponent) {
        while (exponent > 19) {
            multiply(TEN_POW_19);
            exponent -= 19;
        }
        if (exponent > 0) {
            multiply(static_cast<std::uint64_t>(pow10(exponent)));
        }
    }

    // Divides in place and returns the remainder.
    std::uint64_t divide(std::uint64_t divisor) {
        // Long division from the top limb down. The remainder carried into each step is below the
        // divisor, so each partial quotient fits in one limb. The divisor must not be zero.
        U128 remainder = 0;
        for (int i = 3; i >= 0; --i) {
            const U128 current = (remainder << 64) | limb[i];
            limb[i] = static_cast<std::uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<std::uint64_t>(remainder);
    }

    void add(const Wide& other) {
        U128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const U128 sum = static_cast<U128>(limb[i]) + other.limb[i] + carry;
            limb[i] = static_cast<std::uint64_t>(sum);
            carry = sum >> 64;
        }
    }

    // Requires *this >= other.
    void subtract(const Wide& other) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t a = limb[i];
            const std::uint64_t b = other.limb[i];
            limb[i] = a - b - borrow;
            // Equal limbs borrow only if the limb below already borrowed; the subtraction above
            // wraps to the right word in either case.
            borrow = (a < b || (a == b && borrow != 0)) ? 1 : 0;
        }
    }

    int compare(const Wide& other) const {
        for (int i = 3; i >= 0; --i) {
            if (limb[i] != other.limb[i]) {
                return limb[i] < other.limb[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // Drops the lowest `count` digits. lastDigit receives the most significant
    // digit dropped; sticky records whether any digit below it was non-zero.
    void dropDigits(int count, std::uint64_t& lastDigit, bool& sticky) {
        // Digits go in chunks of up to 19, lowest first. Dropping 3 digits of 12345 leaves 12 with
        // remainder 345, so lastDigit becomes 3 and the 45 sets sticky. The previous lastDigit
        // moves into sticky on each pass, which lets a caller drop digits over several calls with
        // the same two variables and still round once, correctly.
        while (count > 0) {
            const int chunk = count < 19 ? count : 19;
            const std::uint64_t remainder = divide(static_cast<std::uint64_t>(pow10(chunk)));
            const auto top = static_cast<std::uint64_t>(pow10(chunk - 1));
            sticky = sticky || lastDigit != 0 || remainder % top != 0;
            lastDigit = remainder / top;
            count -= chunk;
        }
    }

    int bitLength() const {
        for (int i = 3; i >= 0; --i) {
            // The zero test also protects __builtin_clzll, whose result is undefined for zero.
            if (limb[i] != 0) {
                return 64 * i + 64 - __builtin_clzll(limb[i]);
            }
        }
        return 0;
    }

    bool fits96() const { return limb[3] == 0 && limb[2] == 0 && (limb[1] >> 32) == 0; }
    // Ignores the two upper limbs, so it gives the whole value only once fits96() holds.
    U128 low128() const { return (static_cast<U128>(limb[1]) << 64) | limb[0]; }
};

// Builds the product from four 64 by 64 bit partial products. The two cross terms together can
// exceed 128 bits, so they are summed in a Wide, where the carry lands in limb 2 instead of being
// lost.
Wide multiplyFull(U128 a, U128 b) {
    const std::uint64_t a0 = static_cast<std::uint64_t>(a);
    const std::uint64_t a1 = static_cast<std::uint64_t>(a >> 64);
    const std::uint64_t b0 = static_cast<std::uint64_t>(b);
    const std::uint64_t b1 = static_cast<std::uint64_t>(b >> 64);
    Wide result(static_cast<U128>(a0) * b0);
    const U128 cross1 = static_cast<U128>(a0) * b1;
    const U128 cross2 = static_cast<U128>(a1) * b0;
    Wide middle(cross1);
    middle.add(Wide(cross2));
    // Shift the middle terms up one limb.
    Wide shifted(0);
    shifted.limb[1] = middle.limb[0];
    shifted.limb[2] = middle.limb[1];
    shifted.limb[3] = middle.limb[2];
    result.add(shifted);
    Wide top(static_cast<U128>(a1) * b1);
    Wide topShifted(0);
    topShifted.limb[2] = top.limb[0];
    topShifted.limb[3] = top.limb[1];
    result.add(topShifted);
    return result;
}

// Decides from the magnitude alone whether the quotient grows by one, so the sign plays no part.
// For 12 remainder 5 over 10, HalfEven keeps 12 because it is even, AwayFromZero gives 13 and
// TowardZero keeps 12. Divisors here are at most 10^28, so doubling the remainder cannot overflow.
bool roundsUp(RoundingMode mode, U128 quotient, U128 remainder, U128 divisor) {
    switch (mode) {
        case RoundingMode::TowardZero: return false;
        case RoundingMode::AwayFromZero: return remainder * 2 >= divisor && remainder != 0;
        case RoundingMode::HalfEven: {
            const U128 twice = remainder * 2;
            return twice > divisor || (twice == divisor && (quotient & 1) != 0);
        }
    }
    return false;
}

// After rounding pushed a coefficient to exactly 2^96, one more digit goes.
void shrinkOneDigit(U128& coefficient, int& scale) {
    const U128 remainder = coefficient % 10;
    coefficient /= 10;
    if (remainder > 5 || (remainder == 5 && (coefficient & 1) != 0)) {
        ++coefficient;
    }
    --scale;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

[[noreturn]] void throwOverflow(const char* what) { throw DecimalOverflow(what); }

}  // namespace

// Reaches the private representation for the helpers of this file.
class DecimalAccess {
public:
    static U128 coefficient(const Decimal& d) { return (static_cast<U128>(d.hi()) << 64) | d.lo_; }

    // The coefficient must fit in 96 bits and the scale in 0..28, since neither is checked. A zero
    // coefficient loses its sign, which keeps the rule that zero is never negative, but it keeps
    // its scale.
    static Decimal make(U128 coefficient, int scale, bool negative) {
        const auto high = static_cast<std::uint64_t>(coefficient >> 64);
        return Decimal::raw(static_cast<std::uint64_t>(coefficient),
                            high | (static_cast<std::uint64_t>(scale) << Decimal::SCALE_SHIFT) |
                                (negative && coefficient != 0 ? Decimal::SIGN_BIT : 0));
    }

    // Rounds an exact magnitude half-even into the representable range: digits
    // go while the scale is above 28 or the coefficient above 96 bits; with no
    // fraction left to drop the value overflows.
    static Decimal fromWide(Wide value, int scale, bool negative, const char* operation) {
        // A lower bound on the digits to drop, from the bit length, divides
        // in chunks; single digits then finish the job.
        int drop = scale > Decimal::MAX_SCALE ? scale - Decimal::MAX_SCALE : 0;
        const int bits = value.bitLength();
        if (bits > 97) {
            // A value of n bits is at least 2^(n-1), and 0.30102 is just under log10(2), so this
            // many digits can go without dropping one too many. At 190 bits it gives 27, leaving
            // only a digit or two for the loop below.
            const int atLeast = (bits - 97) * 30102 / 100000;
            drop = atLeast > drop ? atLeast : drop;
        }
        // Even with the whole fraction gone the value would still be above 96 bits.
        if (drop > scale) {
            throwOverflow(operation);
        }
        // Both are carried through every drop so that rounding happens once, at the end. Rounding
        // at each step could turn a value just under a tie into a tie.
        std::uint64_t lastDigit = 0;
        bool sticky = false;
        value.dropDigits(drop, lastDigit, sticky);
        scale -= drop;
        while (!value.fits96()) {
            if (scale == 0) {
                throwOverflow(operation);
            }
            value.dropDigits(1, lastDigit, sticky);
            --scale;
        }
        U128 coefficient = value.low128();
        // Half-even on the dropped digits: 25 at scale 29 becomes 2 at scale 28, while 35 becomes
        // 4. With sticky set the value lies above the tie and goes up whatever the parity.
        if (lastDigit > 5 || (lastDigit == 5 && (sticky || (coefficient & 1) != 0))) {
            ++coefficient;
            if (coefficient > MAX_COEFFICIENT) {
                if (scale == 0) {
                    throwOverflow(operation);
                }
                shrinkOneDigit(coefficient, scale);
            }
        }
        return make(coefficient, scale, negative);
    }

    // Never adds digits: a value that already has few enough comes back with its own scale.
    // Otherwise it divides by the power of ten being removed, so 1.25 to one digit is 125 / 10,
    // quotient 12 and remainder 5, and the mode settles 1.2 or 1.3.
    static Decimal roundTo(const Decimal& x, int decimals, RoundingMode mode) {
        if (x.scale() <= decimals) {
            return x;
        }
        const int drop = x.scale() - decimals;
        // A 64-bit coefficient with a divisor of at most 10^19 needs only 64-bit division, which
        // is cheaper than the 128-bit path below and gives the same result.
        if (x.hi() == 0 && drop <= 19) {
            const auto divisor = static_cast<std::uint64_t>(pow10(drop));
            std::uint64_t quotient = x.lo_ / divisor;
            const std::uint64_t remainder = x.lo_ % divisor;
            if (roundsUp(mode, quotient, remainder, divisor)) {
                ++quotient;
            }
            return make(quotient, decimals, x.isNegative());
        }
        const U128 divisor = pow10(drop);
        const U128 c = coefficient(x);
        U128 quotient = c / divisor;
        if (roundsUp(mode, quotient, c % divisor, divisor)) {
            ++quotient;
        }
        return make(quotient, decimals, x.isNegative());
    }

    // Toward negative (floor) or positive (ceiling) infinity, to scale 0.
    static Decimal roundToward(const Decimal& x, bool towardPositive) {
        if (x.scale() == 0) {
            return x;
        }
        const U128 divisor = pow10(x.scale());
        const U128 c = coefficient(x);
        U128 quotient = c / divisor;
        // The quotient is already cut toward zero, so it grows only when the wanted direction
        // points away from zero. For -1.5 the quotient is 1: floor raises it to 2 for -2, ceiling
        // leaves it for -1.
        if (c % divisor != 0 && x.isNegative() != towardPositive) {
            ++quotient;
        }
        return make(quotient, 0, x.isNegative());
    }
};

using A = DecimalAccess;

// The delegated constructor sets the magnitude and sign and leaves the scale bits zero, so the
// scale can simply be ORed in.
Decimal::Decimal(std::int64_t unscaled, int scale) : Decimal(unscaled) {
    if (scale < 0 || scale > MAX_SCALE) {
        throw std::out_of_range("Decimal scale must be within 0..28");
    }
    meta_ |= static_cast<std::uint64_t>(scale) << SCALE_SHIFT;
}

Decimal Decimal::max() { return A::make(MAX_COEFFICIENT, 0, false); }
// The sign is a separate bit, so the range is symmetric and the lowest value is the exact negation
// of max().
Decimal Decimal::min() { return A::make(MAX_COEFFICIENT, 0, true); }

Decimal Decimal::addSlow(const Decimal& a, const Decimal& b, bool subtract) {
    // Subtraction is addition with the sign of b flipped. Zero is left non-negative, since it has
    // no sign to flip.
    const bool bNegative = subtract ? (!b.isNegative() && !b.isZero()) : b.isNegative();
    const int scale = a.scale() > b.scale() ? a.scale() : b.scale();
    const int shiftA = scale - a.scale();
    const int shiftB = scale - b.scale();

    // Small coefficients aligned by up to 19 digits still fit 128 bits.
    if ((a.hi() | b.hi()) == 0 && shiftA <= 19 && shiftB <= 19) {
        // At least one of the two shifts is zero, so even the sum stays below 2^128. For 1.5 +
        // 0.25 the common scale is 2, giving 150 + 25 = 175, or 1.75.
        const U128 x = static_cast<U128>(a.lo_) * static_cast<std::uint64_t>(pow10(shiftA));
        const U128 y = static_cast<U128>(b.lo_) * static_cast<std::uint64_t>(pow10(shiftB));
        if (a.isNegative() == bNegative) {
            const U128 sum = x + y;
            // A larger sum is not yet an overflow: it falls through to the wide path, which may
            // still fit it by rounding away fractional digits.
            if (sum <= MAX_COEFFICIENT) {
                return A::make(sum, scale, a.isNegative());
            }
        } else {
            const U128 difference = x >= y ? x - y : y - x;
            if (difference <= MAX_COEFFICIENT) {
                return A::make(difference, scale, x >= y ? a.isNegative() : bNegative);
            }
        }
    }

    Wide x(A::coefficient(a));
    Wide y(A::coefficient(b));
    x.multiplyPow10(shiftA);
    y.multiplyPow10(shiftB);
    const char* operation = subtract ? "Decimal subtraction overflow" : "Decimal addition overflow";
    if (a.isNegative() == bNegative) {
        x.add(y);
        return A::fromWide(x, scale, a.isNegative(), operation);
    }
    // Opposite signs subtract the smaller magnitude from the larger, as Wide::subtract requires,
    // and the result takes the sign of the larger.
    if (x.compare(y) >= 0) {
        x.subtract(y);
        return A::fromWide(x, scale, a.isNegative(), operation);
    }
    y.subtract(x);
    return A::fromWide(y, scale, bNegative, operation);
}

// The scales add up to at most 56, and fromWide brings them back to 28. A tiny product can round
// to zero: 1e-20 times 1e-20 is 1 at scale 40, which leaves 0 at scale 28.
Decimal Decimal::mulSlow(const Decimal& a, const Decimal& b) {
    const Wide product = multiplyFull(A::coefficient(a), A::coefficient(b));
    return A::fromWide(product, a.scale() + b.scale(), a.isNegative() != b.isNegative(), "Decimal multiplication overflow");
}

// Signs decide first, with zero ranking between negative and positive at any scale. Only equal
// signs need the magnitudes aligned: 1.5 against 1.50 compares 150 with 150 and is equivalent.
std::weak_ordering Decimal::compareSlow(const Decimal& a, const Decimal& b) {
    const int signA = a.isZero() ? 0 : (a.isNegative() ? -1 : 1);
    const int signB = b.isZero() ? 0 : (b.isNegative() ? -1 : 1);
    if (signA != signB) {
        return signA < signB ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    if (signA == 0) {
        return std::weak_ordering::equivalent;
    }
    const int scale = a.scale() > b.scale() ? a.scale() : b.scale();
    int magnitude = 0;
    if (scale - a.scale() <= 9 && scale - b.scale() <= 9) {
        // 96 bits times 10^9 stays below 2^128.
        const U128 x = A::coefficient(a) * pow10(scale - a.scale());
        const U128 y = A::coefficient(b) * pow10(scale - b.scale());
        magnitude = x == y ? 0 : (x < y ? -1 : 1);
    } else {
        Wide x(A::coefficient(a));
        Wide y(A::coefficient(b));
        x.multiplyPow10(scale - a.scale());
        y.multiplyPow10(scale - b.scale());
        magnitude = x.compare(y);
    }
    // Among negative values the larger magnitude is the smaller number.
    if (signA < 0) {
        magnitude = -magnitude;
    }
    return magnitude == 0 ? std::weak_ordering::equivalent
                          : (magnitude < 0 ? std::weak_ordering::less : std::weak_ordering::greater);
}

// Long division on the coefficients: the whole quotient first, then one decimal digit at a time
// from the remainder. 1 / 8 starts at 0 remainder 1 and yields 1, 2 and 5, so 125 at scale 3. The
// loop stops once the remainder is zero, so exact quotients get no padding zeros.
Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.isZero()) {
        throw std::domain_error("Decimal division by zero");
    }
    const bool negative = a.isNegative() != b.isNegative();
    const U128 divisor = A::coefficient(b);
    const U128 dividend = A::coefficient(a);
    U128 quotient = dividend / divisor;
    U128 remainder = dividend % divisor;
    int scale = a.scale() - b.scale();

    // A negative preferred scale means whole digits are still owed.
    while (scale < 0) {
        // The remainder is below the divisor, hence below 2^96, so ten times it fits easily and
        // the digit is 0 to 9. For 6 / 0.5 the scale starts at -1 with 6 / 5 = 1 remainder 1; one
        // step appends 2 and gives 12 at scale 0.
        const U128 r10 = remainder * 10;
        const U128 digit = r10 / divisor;
        quotient = quotient * 10 + digit;
        remainder = r10 - digit * divisor;
        ++scale;
        if (quotient > MAX_COEFFICIENT) {
            throwOverflow("Decimal division overflow");
        }
    }
    // Digits of the fraction, one at a time, while they fit.
    while (remainder != 0 && scale < Decimal::MAX_SCALE) {
        const U128 r10 = remainder * 10;
        const U128 digit = r10 / divisor;
        const U128 next = quotient * 10 + digit;
        // Leaves quotient and remainder as they were before this digit, so the rounding below can
        // work the same digit out again.
        if (next > MAX_COEFFICIENT) {
            break;
        }
        quotient = next;
        remainder = r10 - digit * divisor;
        ++scale;
    }
    // The next digit and what remains after it decide the rounding: 2 / 3 stops after 28 sixes,
    // the next digit is 6, and the last place becomes 7.
    if (remainder != 0) {
        const U128 r10 = remainder * 10;
        const U128 digit = r10 / divisor;
        const U128 rest = r10 - digit * divisor;
        if (digit > 5 || (digit == 5 && (rest != 0 || (quotient & 1) != 0))) {
            ++quotient;
            if (quotient > MAX_COEFFICIENT) {
                if (scale == 0) {
                    throwOverflow("Decimal division overflow");
                }
                shrinkOneDigit(quotient, scale);
            }
        }
    }
    return A::make(quotient, scale, negative);
}

Decimal Decimal::truncate() const { return A::roundTo(*this, 0, RoundingMode::TowardZero); }
Decimal Decimal::floor() const { return A::roundToward(*this, false); }
Decimal Decimal::ceiling() const { return A::roundToward(*this, true); }

Decimal Decimal::round(int decimals, RoundingMode mode) const {
    // Out-of-range digit counts are a caller's slip, not a reason to fail a frame.
    decimals = decimals < 0 ? 0 : (decimals > MAX_SCALE ? MAX_SCALE : decimals);
    return A::roundTo(*this, decimals, mode);
}

// Accumulates digits into the coefficient and counts those after the point, so "1.50" keeps scale
// 2. "5." and ".5" are accepted; a lone point, an empty text, a space after the sign and an
// exponent are not.
std::optional<Decimal> Decimal::parse(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    U128 coefficient = 0;
    int scale = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    bool full = false;  // no further digit fits; the rest only rounds
    int roundDigit = -1;
    bool sticky = false;
    for (const char c : text) {
        if (c == '.') {
            if (seenPoint) {
                return std::nullopt;
            }
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        anyDigit = true;
        const int digit = c - '0';
        if (!full) {
            // The 29th fractional digit can no longer be stored, even if the coefficient has room.
            if (seenPoint && scale == MAX_SCALE) {
                full = true;
            } else {
                const U128 next = coefficient * 10 + static_cast<unsigned>(digit);
                if (next > MAX_COEFFICIENT) {
                    full = true;
                } else {
                    coefficient = next;
                    scale += seenPoint ? 1 : 0;
                    continue;
                }
            }
        }
        if (!seenPoint) {
            return std::nullopt;  // a whole digit that does not fit: too large
        }
        // The first digit that does not fit decides the rounding and later ones only break a tie.
        // With 27 zeros after the point, "25" gives 2 at scale 28, but "251" gives 3. The loop
        // still runs to the end, so a bad character there rejects the text.
        if (roundDigit < 0) {
            roundDigit = digit;
        } else {
            sticky = sticky || digit != 0;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (coefficient & 1) != 0))) {
        ++coefficient;
        if (coefficient > MAX_COEFFICIENT) {
            // Happens for 79228162514264337593543950335.5: the tie rounds the odd coefficient up
            // past the limit, and no fractional digit is left to give up.
            if (scale == 0) {
                return std::nullopt;
            }
            shrinkOneDigit(coefficient, scale);
        }
    }
    return A::make(coefficient, scale, negative);
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) {
        throwOverflow("Decimal from a non-finite double");
    }
    if (value == 0.0) {
        return Decimal();
    }
    const bool negative = value < 0;
    // Fifteen significant digits, correctly rounded from the binary value.
    char text[40];
    // The layout is fixed: one digit at index 0, the point at 1, fourteen digits at 2 to 15, 'e'
    // at 16 and the signed exponent from 17. The indexes below depend on this precision.
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    std::uint64_t mantissa = static_cast<std::uint64_t>(text[0] - '0');
    for (int i = 2; i < 16; ++i) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    const int exponent = std::atoi(text + 17) - 14;  // value = mantissa × 10^exponent
    if (exponent >= 0) {
        // Rejects huge exponents before multiplying, because Wide drops carries past 256 bits and
        // could wrap to something that seems to fit.
        if (exponent > 28) {
            throwOverflow("Decimal from a double too large");
        }
        Wide wide(mantissa);
        wide.multiplyPow10(exponent);
        if (!wide.fits96()) {
            throwOverflow("Decimal from a double too large");
        }
        return A::make(wide.low128(), 0, negative);
    }
    int scale = -exponent;
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    // The mantissa is below 10^15, so from scale 44 on the value is under 1e-29 and would round to
    // zero anyway.
    if (scale - 15 > MAX_SCALE) {
        return Decimal();  // far below the smallest step
    }
    Decimal result = A::fromWide(Wide(mantissa), scale, negative, "Decimal from a double");
    // Replaces a zero of scale 28 with the plain zero, which prints as "0" rather than a row of
    // zeros.
    if (result.isZero()) {
        return Decimal();
    }
    // Rounding to scale 28 can leave trailing zeros (5e-29 → 1e-28 is fine, 9.5e-28 → 1.0e-27).
    U128 c = A::coefficient(result);
    int s = result.scale();
    while (s > 0 && c % 10 == 0) {
        c /= 10;
        --s;
    }
    return A::make(c, s, negative);
}

std::string Decimal::toString() const {
    char digits[48];
    char* end = digits;
    const U128 c = A::coefficient(*this);
    if (hi() == 0) {
        end = std::to_chars(digits, digits + sizeof digits, lo_).ptr;
    } else {
        // A coefficient above 64 bits is split at 10^19 because each half must fit in 64 bits. The
        // upper half is at least 1 here, so no leading zero appears.
        const auto high = static_cast<std::uint64_t>(c / TEN_POW_19);
        const auto low = static_cast<std::uint64_t>(c % TEN_POW_19);
        end = std::to_chars(digits, digits + sizeof digits, high).ptr;
        char lowText[20];
        char* lowEnd = std::to_chars(lowText, lowText + sizeof lowText, low).ptr;
        const auto lowLength = static_cast<std::size_t>(lowEnd - lowText);
        // Restores the leading zeros of the lower half: 20000000000000000005 splits into 2 and 5,
        // and needs 18 zeros between them.
        std::memset(end, '0', 19 - lowLength);
        end += 19 - lowLength;
        std::memcpy(end, lowText, lowLength);
        end += lowLength;
    }
    const auto length = static_cast<int>(end - digits);
    std::string out;
    out.reserve(static_cast<std::size_t>(length + scale() + 3));
    if (isNegative()) {
        out.push_back('-');
    }
    if (scale() == 0) {
        out.append(digits, end);
    } else if (length <= scale()) {
        // All digits lie after the point, so zeros fill the gap: 5 at scale 3 has length 1 and
        // gets two, making 0.005. Zero at scale 2 comes out as 0.00.
        out.append("0.");
        out.append(static_cast<std::size_t>(scale() - length), '0');
        out.append(digits, end);
    } else {
        out.append(digits, digits + (length - scale()));
        out.push_back('.');
        out.append(digits + (length - scale()), end);
    }
    return out;
}

// The conversion and the division each round to double precision, so a long coefficient can lose
// its last digits.
double Decimal::toDouble() const {
    static constexpr double POW10_DOUBLE[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                              1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
    const double magnitude = static_cast<double>(A::coefficient(*this)) / POW10_DOUBLE[scale()];
    return isNegative() ? -magnitude : magnitude;
}

std::int64_t Decimal::toInt64() const {
    const U128 whole = A::coefficient(*this) / pow10(scale());
    constexpr U128 LIMIT = static_cast<U128>(1) << 63;
    if (isNegative()) {
        // The negative side reaches one further than the positive: a magnitude of exactly 2^63 is
        // allowed and becomes the smallest 64-bit integer. Negating in unsigned arithmetic keeps
        // that case free of signed overflow.
        if (whole > LIMIT) {
            throwOverflow("Decimal too small for a 64-bit integer");
        }
        return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(whole));
    }
    if (whole >= LIMIT) {
        throwOverflow("Decimal too large for a 64-bit integer");
    }
    return static_cast<std::int64_t>(whole);
}

std::size_t Decimal::hash() const {
    U128 c = A::coefficient(*this);
    int s = scale();
    // Stripping trailing zeros gives equal values one form, as equality ignores the scale: 150 at
    // scale 2 becomes 15 at scale 1. A zero of any scale runs down to scale 0, so all zeros hash
    // alike.
    while (s > 0 && c % 10 == 0) {
        c /= 10;
        --s;
    }
    const auto low = static_cast<std::uint64_t>(c);
    const auto high = static_cast<std::uint64_t>(c >> 64);
    std::uint64_t h = low * 0x9E3779B97F4A7C15ull;
    h ^= (high + static_cast<std::uint64_t>(s) * 131 + (isNegative() ? 0x5555 : 0)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    return static_cast<std::size_t>(h);
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) { return out << value.toString(); }

}  // namespace base

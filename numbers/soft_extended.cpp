/*
 * Carries out binary floating-point arithmetic in integers. Addition, subtraction, multiplication
 * and division each form an intermediate of up to 128 bits, with a sticky flag for anything lost
 * below it, and hand it to rounded(), which normalises and rounds to 64 bits. Sums first order
 * their operands by magnitude, then place both in one window. Since a non-zero significand keeps
 * its top bit set, each non-zero value has a single representation, and both equality and
 * magnitude comparison rely on that.
 */
#include "numbers/soft_extended.h"

#include <bit>
#include <cstring>

namespace molvekan {
namespace {

constexpr int kSignificandBits = 64;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// The Single format: 23 stored fraction bits, exponent bias 127, quantum 2^-149 below 2^-126.
constexpr int kSingleFractionBits = 23;
constexpr int kSingleSmallestQuantum = -149;
constexpr int kSingleBiasedInfinity = 255;

}  // namespace

// Unpacks the bits and shifts the fraction up until its top bit is set. For 1.0f the biased
// exponent is 127, so the fraction 2^23 has exponent -23; a shift of 40 gives 2^63 with exponent
// -63.
SoftExtended::SoftExtended(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    negative_ = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> kSingleFractionBits) & 0xFF);
    std::uint64_t fraction = bits & ((std::uint32_t{1} << kSingleFractionBits) - 1);
    // Denormals have no hidden bit and share the quantum of biased exponent 1: 1 - 127 - 23 =
    // -149.
    int exponent = kSingleSmallestQuantum;
    if (biased != 0) {
        fraction |= std::uint32_t{1} << kSingleFractionBits;
        exponent = biased - 127 - kSingleFractionBits;
    }
    // A zero keeps the sign read above, with exponent and significand left at 0.
    if (fraction == 0) return;
    const int shift = std::countl_zero(fraction);
    significand_ = fraction << shift;
    exponent_ = exponent - shift;
}

// A 64-bit significand is at most shifted up, never cut, so the result is exact.
SoftExtended SoftExtended::fromParts(bool negative, int exponent, std::uint64_t significand) {
    return rounded(negative, exponent, significand, false);
}

SoftExtended SoftExtended::rounded(bool negative, int exponent, Wide wide, bool sticky) {
    SoftExtended result;
    result.negative_ = negative;
    if (wide == 0) return result;
    const int width =
        128 - (static_cast<std::uint64_t>(wide >> 64) != 0 ? std::countl_zero(static_cast<std::uint64_t>(wide >> 64))
                                                           : 64 + std::countl_zero(static_cast<std::uint64_t>(wide)));
    // Sticky can be ignored here: a sum or difference sets it only when the exponents differ by 64
    // or more, which leaves far more than 64 bits, and a quotient arrives with at least 65.
    if (width <= kSignificandBits) {
        const int shift = kSignificandBits - width;
        result.significand_ = static_cast<std::uint64_t>(wide) << shift;
        result.exponent_ = exponent - shift;
        return result;
    }
    const int shift = width - kSignificandBits;
    std::uint64_t kept = static_cast<std::uint64_t>(wide >> shift);
    const Wide rest = wide & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    // Sticky bits turn an apparent tie into more than half. Below half they change nothing, as
    // they add less than one unit of the window.
    const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    exponent += shift;
    // The increment wraps to 0 only when all 64 bits were ones; the value is then 2^64, stored as
    // 2^63 with the exponent one higher.
    if (up && ++kept == 0) {
        kept = kTopBit;
        ++exponent;
    }
    result.significand_ = kept;
    result.exponent_ = exponent;
    return result;
}

SoftExtended SoftExtended::operator-() const {
    SoftExtended result = *this;
    result.negative_ = !negative_;
    return result;
}

SoftExtended SoftExtended::abs() const {
    SoftExtended result = *this;
    result.negative_ = false;
    return result;
}

std::strong_ordering SoftExtended::compareMagnitudes(const SoftExtended& a, const SoftExtended& b) {
    // Zeros are settled first because their exponent is 0, which would otherwise rank them above
    // 1.0, whose exponent is -63.
    if (a.isZero() || b.isZero()) return !a.isZero() <=> !b.isZero();
    if (a.exponent_ != b.exponent_) return a.exponent_ <=> b.exponent_;
    return a.significand_ <=> b.significand_;
}

// The two operands in one 128-bit window: the larger takes the upper 127 bits, so that a sum
// cannot carry out, and the smaller is shifted in below it; bits shifted out of the window are sticky.
struct SoftExtended::Aligned {
    Wide larger;
    Wide smaller;
    bool sticky;
};

// Needs |larger| >= |smaller|, so that the distance is not negative. One unit of the window is
// 2^(larger.exponent_ - 63).
SoftExtended::Aligned SoftExtended::aligned(const SoftExtended& larger, const SoftExtended& smaller) {
    Aligned window{Wide{larger.significand_} << 63, 0, false};
    if (smaller.isZero()) return window;
    const long long distance = static_cast<long long>(larger.exponent_) - smaller.exponent_;
    const Wide placed = Wide{smaller.significand_} << 63;
    // A shift of 128 or more is undefined on the 128-bit type; at that distance the whole smaller
    // operand lies below the window.
    if (distance >= 128) {
        window.sticky = true;
    } else {
        window.smaller = placed >> distance;
        window.sticky = distance > 0 && (placed & ((Wide{1} << distance) - 1)) != 0;
    }
    return window;
}

SoftExtended SoftExtended::addMagnitudes(bool negative, const SoftExtended& larger, const SoftExtended& smaller) {
    const Aligned w = aligned(larger, smaller);
    return rounded(negative, larger.exponent_ - 63, w.larger + w.smaller, w.sticky);
}

// When bits of the smaller operand fall below the window, the true difference lies strictly
// between the window's difference minus one and that difference: one less, with the rest sticky.
SoftExtended SoftExtended::subtractMagnitudes(bool negative, const SoftExtended& larger, const SoftExtended& smaller) {
    const Aligned w = aligned(larger, smaller);
    const Wide difference = w.larger - w.smaller - (w.sticky ? 1 : 0);
    // An exact cancellation gives +0 under rounding to nearest.
    return rounded(difference == 0 ? false : negative, larger.exponent_ - 63, difference, w.sticky);
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    // Two zeros sum to -0 only when both are negative. As a - b is computed as a + -b, (+0) - (+0)
    // gives +0.
    if (a.isZero() && b.isZero()) return SoftExtended::rounded(a.negative_ && b.negative_, 0, 0, false);
    const bool aLarger = SoftExtended::compareMagnitudes(a, b) >= 0;
    const SoftExtended& larger = aLarger ? a : b;
    const SoftExtended& smaller = aLarger ? b : a;
    if (a.negative_ == b.negative_) return SoftExtended::addMagnitudes(a.negative_, larger, smaller);
    return SoftExtended::subtractMagnitudes(larger.negative_, larger, smaller);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return a + -b; }

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.isZero() || b.isZero()) return SoftExtended::rounded(negative, 0, 0, false);
    const SoftExtended::Wide product = SoftExtended::Wide{a.significand_} * b.significand_;
    // Two 64-bit significands multiply exactly into 128 bits, so nothing is sticky and the product
    // is rounded once.
    return SoftExtended::rounded(negative, a.exponent_ + b.exponent_, product, false);
}

// The quotient of the significands is taken to 65 or 66 bits, one more than the rounding needs,
// and a non-zero remainder is sticky.
SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.isZero() || b.isZero()) return SoftExtended::rounded(negative, 0, 0, false);
    const SoftExtended::Wide dividend = SoftExtended::Wide{a.significand_} << 64;
    SoftExtended::Wide quotient = dividend / b.significand_;
    SoftExtended::Wide remainder = dividend % b.significand_;
    // One more step of long division yields the extra quotient bit, hence 65 rather than 64 in the
    // exponent. For 1/3 that bit is 1, seemingly a tie, and the non-zero remainder makes it round
    // up.
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= b.significand_) {
        quotient |= 1;
        remainder -= b.significand_;
    }
    return SoftExtended::rounded(negative, a.exponent_ - b.exponent_ - 65, quotient, remainder != 0);
}

bool operator==(const SoftExtended& a, const SoftExtended& b) {
    if (a.isZero() && b.isZero()) return true;
    return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
}

std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) {
    if (a == b) return std::partial_ordering::equivalent;
    // The sign of a zero is dropped here, so that -0 does not rank below a positive value.
    const bool aNegative = a.negative_ && !a.isZero();
    const bool bNegative = b.negative_ && !b.isZero();
    if (aNegative != bNegative) return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    const std::strong_ordering magnitude = SoftExtended::compareMagnitudes(a, b);
    // Between two negative values the larger magnitude is the lesser number, so the ordering is
    // reversed.
    return aNegative ? 0 <=> magnitude : magnitude <=> 0;
}

SoftExtended SoftExtended::floor() const {
    if (isZero() || exponent_ >= 0) return *this;
    const int fractionBits = -exponent_;
    // With 64 or more fraction bits the magnitude is below 1, and shifting a 64-bit value that far
    // would be undefined.
    const std::uint64_t whole = fractionBits >= kSignificandBits ? 0 : significand_ >> fractionBits;
    const bool hasFraction =
        fractionBits >= kSignificandBits || (significand_ << (kSignificandBits - fractionBits)) != 0;
    // Truncation moves a negative value toward zero, so a lost fraction adds one to the magnitude:
    // -2.5 has whole part 2 and becomes -3.
    const Wide magnitude = Wide{whole} + (negative_ && hasFraction ? 1 : 0);
    return rounded(negative_, 0, magnitude, false);
}

// One rounding, straight from the 64-bit significand to the Single's quantum at this magnitude
// (2^-149 for the denormal range), as the 80-bit format's store into a Single does it.
float SoftExtended::toSingle() const {
    std::uint32_t bits = negative_ ? std::uint32_t{1} << 31 : 0;
    if (!isZero()) {
        const int leading = exponent_ + kSignificandBits - 1;
        int quantum = leading - kSingleFractionBits;
        // Holding the quantum at -149 makes the shift grow beyond 40, so denormals keep fewer
        // bits.
        if (quantum < kSingleSmallestQuantum) quantum = kSingleSmallestQuantum;
        const int shift = quantum - exponent_;  // at least 40
        // At a shift of 64 nothing is kept, yet rounding can still give the smallest denormal:
        // 2^-150 is a tie and goes to 0, anything above it goes up to 2^-149.
        std::uint64_t kept = shift >= kSignificandBits ? 0 : significand_ >> shift;
        const Wide rest = shift >= 128 ? Wide{significand_} : Wide{significand_} & ((Wide{1} << shift) - 1);
        const Wide half = shift > 127 ? 0 : Wide{1} << (shift - 1);
        const bool up = shift <= 127 && (rest > half || (rest == half && (kept & 1) != 0));
        if (up) ++kept;
        // A carry to 2^24 needs one bit more than a Single holds, so it is halved and the quantum
        // raised. Just above the largest Single this moves the quantum from 104 to 105, and the
        // biased exponent becomes 255, infinity.
        if (kept == (std::uint64_t{1} << (kSingleFractionBits + 1))) {
            kept >>= 1;
            ++quantum;
        }
        if (kept != 0) {
            // A denormal that rounds up to 2^23 counts as normal here and gets biased exponent
            // -149 + 23 + 127 = 1.
            const bool normal = kept >= (std::uint64_t{1} << kSingleFractionBits);
            const int biased = normal ? quantum + kSingleFractionBits + 127 : 0;
            if (biased >= kSingleBiasedInfinity) {
                bits |= static_cast<std::uint32_t>(kSingleBiasedInfinity) << kSingleFractionBits;
            } else {
                const std::uint64_t fraction = kept & ((std::uint64_t{1} << kSingleFractionBits) - 1);
                bits |=
                    static_cast<std::uint32_t>(biased) << kSingleFractionBits | static_cast<std::uint32_t>(fraction);
            }
        }
    }
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace molvekan

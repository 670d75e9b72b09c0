#include "numbers/soft_trig.h"

#include <optional>

#include "numbers/wide_fixed.h"

namespace molvekan {
namespace {

// Below 2^-33 in magnitude, sin x rounds to x and cos x to 1: x^3/6 and x^2/2 stay under a
// quarter of the last place.
constexpr int kSmallArgumentExponent = -33 - 63;
// From 2^62 on, the whole turns of an argument no longer fit the fixed point's whole units.
constexpr int kLargestArgumentExponent = 61 - 63;

// Every result is within this many units of the last fraction bit of the true value: the
// reduction loses at most 2^31 units times pi/2, the series a few hundred.
constexpr int kErrorBits = 40;

// The precisions tried in turn; the last one is taken as it comes.
constexpr int kFirstLimbs = 4;
constexpr int kSecondLimbs = 8;
constexpr int kLastLimbs = 16;

enum class Function { Sine, Cosine };

// pi by Machin's formula, 16 atan(1/5) - 4 atan(1/239), summed with one guard limb.
template <int N>
WideFixed<N + 1> arctangentOfInverse(std::uint64_t n) {
    using F = WideFixed<N + 1>;
    F sum;
    F negativeSum;
    F power = F::whole(1).dividedBy(n);
    for (std::uint64_t k = 0; !power.isZero(); ++k) {
        const F term = power.dividedBy(2 * k + 1);
        if (k % 2 == 0) {
            sum = sum + term;
        } else {
            negativeSum = negativeSum + term;
        }
        power = power.dividedBy(n * n);
    }
    return sum - negativeSum;
}

template <int N>
WideFixed<N + 1> piWithGuard() {
    using F = WideFixed<N + 1>;
    F sixteenTimes;
    F fourTimes;
    const F fifth = arctangentOfInverse<N>(5);
    const F other = arctangentOfInverse<N>(239);
    for (int i = 0; i < 16; ++i) sixteenTimes = sixteenTimes + fifth;
    for (int i = 0; i < 4; ++i) fourTimes = fourTimes + other;
    return sixteenTimes - fourTimes;
}

template <int N>
struct Constants {
    WideFixed<N> halfPi;
    WideFixed<N> twoOverPi;
};

// 2/pi bit by bit: long division of 2 by pi.
template <int N>
Constants<N> computeConstants() {
    const WideFixed<N + 1> pi = piWithGuard<N>();
    WideFixed<N + 1> remainder = WideFixed<N + 1>::whole(2);
    WideFixed<N + 1> quotient;
    for (int bit = WideFixed<N + 1>::kFractionBits - 1; bit >= 0; --bit) {
        remainder = remainder.doubled();
        if (!(remainder < pi)) {
            remainder = remainder - pi;
            quotient.limbs[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
        }
    }
    return {pi.halved().shortened(), quotient.shortened()};
}

template <int N>
const Constants<N>& constants() {
    static const Constants<N> computed = computeConstants<N>();
    return computed;
}

template <int N>
WideFixed<N> fixedFrom(const SoftExtended& magnitude) {
    WideFixed<N> fixed;
    const int shift = magnitude.exponent() + WideFixed<N>::kFractionBits;  // exact for the arguments allowed
    const int limb = shift / 64;
    const int bit = shift % 64;
    fixed.limbs[static_cast<std::size_t>(limb)] = magnitude.significand() << bit;
    if (bit != 0 && limb + 1 < N)
        fixed.limbs[static_cast<std::size_t>(limb + 1)] = magnitude.significand() >> (64 - bit);
    return fixed;
}

// sin r = r - r^3/3! + ..., cos r = 1 - r^2/2! + ...: the terms fall, so the sums of the positive
// and the negative terms are taken apart and subtracted once.
template <int N>
WideFixed<N> series(Function function, const WideFixed<N>& r) {
    const WideFixed<N> square = r * r;
    WideFixed<N> term = function == Function::Sine ? r : WideFixed<N>::whole(1);
    std::uint64_t n = function == Function::Sine ? 1 : 0;
    WideFixed<N> positive;
    WideFixed<N> negative;
    for (bool add = true; !term.isZero(); add = !add) {
        if (add) {
            positive = positive + term;
        } else {
            negative = negative + term;
        }
        term = (term * square).dividedBy(n + 1).dividedBy(n + 2);
        n += 2;
    }
    return positive - negative;
}

// The 64-bit significand of `value`, or nothing when the error bound leaves the rounding open.
template <int N>
std::optional<SoftExtended> roundedResult(bool negative, const WideFixed<N>& value, bool final) {
    const int highest = value.highestBit();
    if (highest < 0) return SoftExtended::fromParts(negative, 0, 0);
    const int last = highest - 63;  // the bit that becomes the significand's last
    const std::uint64_t window = value.bitsAt(last - 62, 62);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 61;
    const bool open = last - 62 <= kErrorBits || window == kHalf || window == kHalf - 1;
    if (open && !final) return std::nullopt;
    const SoftExtended kept =
        SoftExtended::fromParts(negative, last - WideFixed<N>::kFractionBits, value.bitsAt(last, 64));
    if (window < kHalf) return kept;
    const SoftExtended step = SoftExtended::fromParts(negative, last - WideFixed<N>::kFractionBits, 1);
    return kept + step;
}

// x = (k + f) pi/2 with |f| <= 1/2; the quadrant k mod 4 picks the function and sign of f pi/2.
template <int N>
std::optional<SoftExtended> evaluate(Function function, const SoftExtended& x, bool final) {
    const Constants<N>& c = constants<N>();
    const WideFixed<N> turns = fixedFrom<N>(x.abs()) * c.twoOverPi;
    WideFixed<N> fraction = turns;
    fraction.limbs[N - 1] = 0;
    std::uint64_t quadrant = turns.limbs[N - 1];
    const WideFixed<N> half = WideFixed<N>::whole(1).halved();
    bool fractionNegative = false;
    if (!(fraction < half)) {
        ++quadrant;
        fraction = WideFixed<N>::whole(1) - fraction;
        fractionNegative = true;
    }
    const WideFixed<N> r = fraction * c.halfPi;

    // sin(x) for x >= 0 by quadrant: sin r, cos r, -sin r, -cos r; cos(x): cos r, -sin r, -cos r, sin r.
    const unsigned step = static_cast<unsigned>((quadrant + (function == Function::Cosine ? 1 : 0)) % 4);
    const bool useSine = step % 2 == 0;
    bool negative = step >= 2;
    if (useSine && fractionNegative) negative = !negative;
    if (function == Function::Sine && x.isNegative()) negative = !negative;
    return roundedResult<N>(negative, series<N>(useSine ? Function::Sine : Function::Cosine, r), final);
}

SoftExtended evaluateRounded(Function function, const SoftExtended& x) {
    if (x.isZero() || x.exponent() < kSmallArgumentExponent) {
        return function == Function::Sine ? x : SoftExtended(1.0f);
    }
    if (x.exponent() > kLargestArgumentExponent)
        return function == Function::Sine ? SoftExtended(0.0f) : SoftExtended(1.0f);
    if (const auto first = evaluate<kFirstLimbs>(function, x, false)) return *first;
    if (const auto second = evaluate<kSecondLimbs>(function, x, false)) return *second;
    return *evaluate<kLastLimbs>(function, x, true);
}

}  // namespace

SoftExtended sine(const SoftExtended& radians) { return evaluateRounded(Function::Sine, radians); }
SoftExtended cosine(const SoftExtended& radians) { return evaluateRounded(Function::Cosine, radians); }

}  // namespace molvekan

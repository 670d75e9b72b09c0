/*
 * Checks the operands before an operation where they alone show the fault, and the result after it
 * where only that can. Each failure leaves through fault(), which throws with the caller's site,
 * so the return paths hold checked values. The one piece of state is the optional log, which
 * receives a Single only after it has passed both store checks.
 */
#include "numbers/single_arithmetic.h"

#include <cmath>

#include "numbers/extended_math.h"

namespace molvekan {
namespace {

// 2^31, exact as a Single.
constexpr Single kLargestSineArgument = 2147483648.0f;

[[noreturn]] void fault(RunTimeError error, CallSite where) { throw RunTimeFault{error, where}; }

}  // namespace

Single SingleArithmetic::store(Extended value, Where where) const {
    // Caught before the conversion, because the isinf test below is false for a not-a-number.
    if (isNotANumber(value)) fault(RunTimeError::Overflow, where);
    const Single stored = nearestSingle(value);
    // Tested after rounding: 2^128 is finite as an Extended and becomes infinite only as a Single.
    if (std::isinf(stored)) fault(RunTimeError::Overflow, where);
    if (storeLog_ != nullptr) storeLog_->push_back(stored);
    return stored;
}

Extended SingleArithmetic::divide(Extended dividend, Extended divisor, Where where) const {
    if (divisor == Extended{0.0f}) {
        fault(dividend == Extended{0.0f} ? RunTimeError::Overflow : RunTimeError::DivisionByZero, where);
    }
    const Extended quotient = dividend / divisor;
    if (isInfinite(quotient)) fault(RunTimeError::Overflow, where);
    return quotient;
}

void SingleArithmetic::checkAngle(const Extended& radians, Where where) const {
    if (magnitudeOf(radians) > Extended{kLargestSineArgument}) fault(RunTimeError::IllegalFunctionCall, where);
}

Extended SingleArithmetic::sine(Extended radians, Where where) const {
    checkAngle(radians, where);
    return sineOf(radians);
}

Extended SingleArithmetic::cosine(Extended radians, Where where) const {
    checkAngle(radians, where);
    return cosineOf(radians);
}

Extended SingleArithmetic::floor(Extended value) const { return floorOf(value); }

}  // namespace molvekan

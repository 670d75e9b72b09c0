/*
 * Carries out the checked arithmetic between stores: operands and results stay Extended, and store
 * is the step that narrows one to Single. Values outside a function's range go through fault to
 * the console as a run-time error, together with the caller's where.
 */
#include "console/single_arithmetic.h"

#include <cmath>
#include <limits>

#include "console/console.h"

namespace molvekan {
namespace {

constexpr Extended kLargestSineArgument = 2147483648.0L;

}  // namespace

void SingleArithmetic::fault(RunTimeError error, Where where) const { console_.raiseRunTimeError(error, where); }

Single SingleArithmetic::store(Extended value, Where where) const {
    if (std::isnan(value)) fault(RunTimeError::Overflow, where);
    // The infinity test has to follow the narrowing: 1e39 is finite in Extended but becomes
    // infinite as a float, whose largest value is about 3.4e38.
    const Single stored = static_cast<Single>(value);
    if (std::isinf(stored)) fault(RunTimeError::Overflow, where);
    return stored;
}

Extended SingleArithmetic::divide(Extended dividend, Extended divisor, Where where) const {
    // Tested ahead of the division to tell two cases apart: 5 / 0 reports DivisionByZero, 0 / 0
    // reports Overflow.
    if (divisor == 0) fault(dividend == 0 ? RunTimeError::Overflow : RunTimeError::DivisionByZero, where);
    const Extended quotient = dividend / divisor;
    if (std::isinf(quotient)) fault(RunTimeError::Overflow, where);
    return quotient;
}

Extended SingleArithmetic::sine(Extended radians, Where where) const {
    if (std::fabs(radians) > kLargestSineArgument) fault(RunTimeError::IllegalFunctionCall, where);
    return std::sin(radians);
}

Extended SingleArithmetic::cosine(Extended radians, Where where) const {
    if (std::fabs(radians) > kLargestSineArgument) fault(RunTimeError::IllegalFunctionCall, where);
    return std::cos(radians);
}

Extended SingleArithmetic::floor(Extended value) const { return std::floor(value); }

}  // namespace molvekan

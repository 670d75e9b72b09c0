// The checked floating-point operations of the program's computations. Each fault is raised as
// its run-time error at the operation that causes it, so no infinity or not-a-number is carried on:
// a store out of range is "Overflow", a non-zero value over zero "Division by zero", an invalid
// operation "Overflow", a sine or cosine beyond 2^31 radians "Illegal function call". A fault is
// thrown as a RunTimeFault; nothing of the computation goes on after it.
#pragma once

#include <vector>

#include "numbers/call_site.h"
#include "numbers/runtime_errors.h"
#include "numbers/single.h"

namespace molvekan {

class SingleArithmetic {
public:
    using Where = CallSite;

    SingleArithmetic() = default;
    // Also appends every stored value to `storeLog`, for comparing two builds' arithmetic.
    explicit SingleArithmetic(std::vector<Single>& storeLog) : storeLog_(&storeLog) {}

    // Rounds to the nearest Single, ties to even.
    Single store(Extended value, Where where = Where::current()) const;
    Extended divide(Extended dividend, Extended divisor, Where where = Where::current()) const;
    Extended sine(Extended radians, Where where = Where::current()) const;
    Extended cosine(Extended radians, Where where = Where::current()) const;
    Extended floor(Extended value) const;

private:
    void checkAngle(const Extended& radians, Where where) const;

    std::vector<Single>* storeLog_ = nullptr;
};

}  // namespace molvekan

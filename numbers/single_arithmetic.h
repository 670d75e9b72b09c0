// The checked floating-point operations of the program's computations. Each fault is raised as
// its run-time error at the operation that causes it, so no infinity or not-a-number is carried on:
// a store out of range is "Overflow", a non-zero value over zero "Division by zero", an invalid
// operation "Overflow", a sine or cosine beyond 2^31 radians "Illegal function call".
#pragma once

#include <vector>

#include "console/call_site.h"
#include "console/runtime_errors.h"
#include "console/single.h"

namespace molvekan {

class Console;

class SingleArithmetic {
public:
    using Where = CallSite;

    explicit SingleArithmetic(Console& console) : console_(console) {}
    // Also appends every stored value to `storeLog`, for comparing two builds' arithmetic.
    SingleArithmetic(Console& console, std::vector<Single>& storeLog) : console_(console), storeLog_(&storeLog) {}

    // Rounds to the nearest Single, ties to even.
    Single store(Extended value, Where where = Where::current()) const;
    Extended divide(Extended dividend, Extended divisor, Where where = Where::current()) const;
    Extended sine(Extended radians, Where where = Where::current()) const;
    Extended cosine(Extended radians, Where where = Where::current()) const;
    Extended floor(Extended value) const;

private:
    [[noreturn]] void fault(RunTimeError error, Where where) const;
    void checkAngle(const Extended& radians, Where where) const;

    Console& console_;
    std::vector<Single>* storeLog_ = nullptr;
};

}  // namespace molvekan

/*
 * Runs an action and turns the RunTimeFault it throws into a plain number; exceptions of other
 * types pass through to the caller.
 */
#include "tests/support/raised_error.h"

#include <gtest/gtest.h>

#include "numbers/runtime_errors.h"

namespace molvekan::testing {

int raisedErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeFault& fault) {
        return static_cast<int>(fault.error);
    }
    ADD_FAILURE() << "no run-time error was raised";
    return -1;
}

}  // namespace molvekan::testing

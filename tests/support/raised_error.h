// The run-time error a computation raises, for tests of the numbers and the geometry that need no
// console.
#pragma once

#include <functional>

namespace molvekan::testing {

// The code of the RunTimeFault the action throws; -1, and a failure, when it throws none.
int raisedErrorOf(const std::function<void()>& action);

}  // namespace molvekan::testing

// The program cannot start: a missing font, a display that cannot be had, a setting with a value
// that means nothing. The message says why and what to do; the run ends with status 255.
#pragma once

#include <stdexcept>

namespace molvekan {

struct StartupFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The run does not start because what it was to start from did not come (the fixes of the GPS the
// start is to be taken from): one line, and the status of a run that had nothing to work on.
struct StartRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};
inline constexpr int kStartRefusedStatus = 1;

}  // namespace molvekan

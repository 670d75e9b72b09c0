// The program cannot start: a missing font, a display that cannot be had, a setting with a value
// that means nothing. The message says why and what to do; the run ends with status 255.
#pragma once

#include <stdexcept>

namespace molvekan {

struct StartupFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace molvekan

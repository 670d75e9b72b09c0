// Picks the display and the key source for this run from the environment
// (MOLVEKAN_DISPLAY, MOLVEKAN_FONT, MOLVEKAN_SNAPSHOT, MOLVEKAN_MARKS) and the kind of the
// standard streams.
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/platform.h"

namespace molvekan {

// The program cannot start; the message says why and what to do.
struct StartupFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::unique_ptr<Platform> createPlatform();

}  // namespace molvekan

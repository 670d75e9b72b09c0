// Makes the Platform of this run. Each build has its own: the native one picks the display and
// the key source from the environment (MOLVEKAN_DISPLAY, MOLVEKAN_FONT, MOLVEKAN_SNAPSHOT,
// MOLVEKAN_MARKS) and the kind of the standard streams; the web page's is the browser page.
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

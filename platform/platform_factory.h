// Makes the Platform of this run. Each build has its own: the native one picks the display and
// the key source from the settings and the kind of the standard streams; the web page's is the
// browser page.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/startup_failure.h"

namespace molvekan {

// Throws StartupFailure when the run cannot start.
std::unique_ptr<Platform> createPlatform(const Settings& settings);

}  // namespace molvekan

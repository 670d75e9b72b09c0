// Makes the platform of a native run: picks the display and the key source from the settings and
// the kind of the standard streams, and loads the font.
#pragma once

#include <memory>

#include "platform/native/system_platform.h"
#include "platform/settings.h"
#include "platform/startup_failure.h"

namespace molvekan {

// Throws StartupFailure when the run cannot start.
std::unique_ptr<SystemPlatform> createSystemPlatform(const Settings& settings);

}  // namespace molvekan

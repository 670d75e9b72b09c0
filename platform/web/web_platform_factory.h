// Makes the platform of the page: the page itself, with the console font compiled in.
#pragma once

#include <memory>

#include "platform/startup_failure.h"
#include "platform/web/web_platform.h"

namespace molvekan {

// Throws StartupFailure when the compiled-in font cannot be read.
std::unique_ptr<WebPlatform> createWebPlatform();

}  // namespace molvekan

// What one run of the program is made of in this build: the platform the console runs on, and the
// course outputs the calculator hands each confirmed pass to. Each build wires its own (the native
// program's in native_wiring.cpp, the page's in page_wiring.cpp).
#pragma once

#include <memory>

#include "calculator/program_flow.h"
#include "course/course_port.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/startup_failure.h"

namespace molvekan {

struct RunWiring {
    std::unique_ptr<Platform> platform;
    // Declared after the platform, so it goes first: what it leaves the platform for the end of
    // the run (a card for the screen) is then still there to be left.
    std::unique_ptr<CoursePort> outputs;
    // The start's entries when the program types them itself.
    TypedStart typedStart;
};

// Throws StartupFailure when the run cannot start.
RunWiring wireRun(const Settings& settings);

}  // namespace molvekan

// The start line's settings as the command line and the environment give them together. The line's
// length is one choice, --line or --fleet: an option for either takes the place of both variables.
// A fleet needs its boat length; an option that would do nothing without the rest (--boat-length
// or --line-factor without a fleet, --line-bias without a line) is refused, while a variable may
// stand for a run without a line. What is refused is one line, a usage error either way, named by
// the options when they are at fault and by the variables when those are.
#pragma once

#include <optional>
#include <string>

#include "course/start_line_settings.h"
#include "platform/settings.h"

namespace molvekan {

// The variable of this setting is not read when the options chose the line's length.
bool chosenByOptions(Setting setting, const Settings& options);

struct StartLineRefusal {
    std::string line;
    bool byOptions = false;  // the options are at fault: a usage error
};

// options: the settings the options gave; settings: those with the environment's added.
std::optional<StartLineRefusal> startLineRefusal(const Settings& options, const Settings& settings);

// The line the settings ask for (they have passed startLineRefusal and the setting table's
// checks), or nothing.
std::optional<StartLineSettings> startLineSettings(const Settings& settings);

}  // namespace molvekan

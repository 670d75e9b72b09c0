// The command line and the environment of a run, read into its settings. Every setting is an
// option (--marks=FILE) and an environment variable (MOLVEKAN_MARKS); the option wins. --help and
// --version, and a command line that names an unknown option or gives a bad value, are answered
// without a run. Each build has its own reading: the native one parses options and variables, the
// web page has neither.
#pragma once

#include <string>
#include <variant>

#include "platform/settings.h"

namespace molvekan {

// What the command line is answered with when no run follows: the status and the texts for the
// standard streams.
struct CommandLineAnswer {
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;
};

// The status of a usage error: an unknown option, a missing or bad value, a stray argument.
inline constexpr int kUsageErrorStatus = 2;

// The settings of the run, or the answer. A bad value in an environment variable is a start-up
// failure (StartupFailure), not a usage error: the command line itself was fine.
std::variant<Settings, CommandLineAnswer> readCommandLine(int argc, char* argv[]);

}  // namespace molvekan

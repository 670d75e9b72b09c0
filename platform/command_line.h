// The command line and the environment of a run, read into its settings. Every setting is an
// option (--marks=FILE) and an environment variable (MOLVEKAN_MARKS); the option wins. --help and
// --version, and a command line that names an unknown option or gives a bad value, are answered
// without a run. `molvekan relay ...` asks for no run either: it lays the course of an earlier
// marks file again (RelayRequest); nor does `molvekan check ...`, which checks where a mark was
// laid (CheckRequest). Each build has its own reading: the native one parses options
// and variables, the web page has neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// `molvekan relay --from MARKS.gpx --course C [--length L]`: the marks file to take the start and
// the course from, the new course and first leg as typed. Its settings are those of the outputs of
// a pass alone (card, marks file, NMEA target and rate, variation), from its options or the
// environment; all others are left unset.
inline constexpr std::string_view kRelayCommand = "relay";
struct RelayRequest {
    Settings settings;
    std::string marksFile;
    std::string course;
    std::optional<std::string> legLength;  // unset: the marks file's
};

// `molvekan check --from=MARKS.gpx (--at=POSITION | --gps=TARGET) [--mark=NAME]
// [--tolerance=METRES] [--once]`: the marks file, where the mark lies (typed, or the mean of the
// GPS's fixes), which mark (unset: the nearest), the tolerance in metres as typed (unset: 20), and
// whether a GPS's check ends after its first mean. Its settings are the GPS's (target, rate,
// fixes, wait) and the variation, from its options or the environment; the GPS's target is unset
// when the position is typed.
inline constexpr std::string_view kCheckCommand = "check";
struct CheckRequest {
    Settings settings;
    std::string marksFile;
    std::optional<std::string> at;
    std::optional<std::string> mark;
    std::optional<std::string> tolerance;
    bool once = false;
};

using CommandLine = std::variant<Settings, CommandLineAnswer, RelayRequest, CheckRequest>;

// The settings of the run, the relay or check asked for, or the answer. A bad value is a usage error
// whether an option or an environment variable gave it; the answer names the one it came from.
CommandLine readCommandLine(int argc, char* argv[]);

}  // namespace molvekan

// The settings of the native program as one table: for each its option, its environment variable,
// the name of its value for the help text, what it does, and the check of its value. Adding a
// setting is a row here and its name in platform/settings.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace molvekan {

struct SettingOption {
    Setting setting;
    const char* option;     // the long option without its dashes: "marks" for --marks
    const char* variable;   // the environment variable: "MOLVEKAN_MARKS"
    const char* valueName;  // "FILE"
    const char* help;       // one line for --help
    // Why a value is no value of this setting ("must be window, terminal or headless"), or nothing
    // when it is fine; null when every value is.
    std::optional<std::string> (*problem)(std::string_view value);
    // An option without a value (--start-from-gps), set to "1"; its variable is 1 or 0 (also yes
    // or no, true or false), and 0 leaves it unset.
    bool flag = false;
};

// The value of a flag's variable: true for 1, yes or true, false for 0, no or false; nothing else.
std::optional<bool> flagValue(std::string_view value);

std::span<const SettingOption> settingTable();

}  // namespace molvekan

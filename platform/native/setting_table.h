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
};

std::span<const SettingOption> settingTable();

}  // namespace molvekan

#include "platform/native/setting_table.h"

#include <array>

namespace molvekan {
namespace {

std::optional<std::string> displayProblem(std::string_view value) {
    if (value == "window" || value == "terminal" || value == "headless") return std::nullopt;
    return std::string("must be window, terminal or headless");
}

constexpr std::array<SettingOption, 4> kSettings{{
    {Setting::Display, "display", "MOLVEKAN_DISPLAY", "NAME",
     "where the picture is shown: window, terminal or headless (none)", displayProblem},
    {Setting::Font, "font", "MOLVEKAN_FONT", "FILE", "the 8x16 PSF console font to draw with", nullptr},
    {Setting::Snapshot, "snapshot", "MOLVEKAN_SNAPSHOT", "PREFIX",
     "write PREFIX0001.png and PREFIX0001.txt, ... at each prompt", nullptr},
    {Setting::Marks, "marks", "MOLVEKAN_MARKS", "FILE", "write the marks of each confirmed pass as GPX to FILE",
     nullptr},
}};

}  // namespace

std::span<const SettingOption> settingTable() { return kSettings; }

}  // namespace molvekan

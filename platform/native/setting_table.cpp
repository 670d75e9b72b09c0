#include "platform/native/setting_table.h"

#include <array>

#include "platform/palette.h"
#include "platform/picture_placement.h"

namespace molvekan {
namespace {

std::optional<std::string> displayProblem(std::string_view value) {
    if (value == "window" || value == "terminal" || value == "headless") return std::nullopt;
    return std::string("must be window, terminal or headless");
}

std::optional<std::string> scaleProblem(std::string_view value) {
    if (scaleRuleNamed(value)) return std::nullopt;
    return std::string("must be fit or whole");
}

std::optional<std::string> paletteProblem(std::string_view value) {
    if (paletteNamed(value) != nullptr) return std::nullopt;
    return std::string("must be standard or daylight");
}

constexpr std::array<SettingOption, 6> kSettings{{
    {Setting::Display, "display", "MOLVEKAN_DISPLAY", "NAME",
     "where the picture is shown: window, terminal or headless (none)", displayProblem},
    {Setting::Font, "font", "MOLVEKAN_FONT", "FILE", "the 8x16 PSF console font to draw with", nullptr},
    {Setting::Snapshot, "snapshot", "MOLVEKAN_SNAPSHOT", "PREFIX",
     "write PREFIX0001.png and PREFIX0001.txt, ... at each prompt", nullptr},
    {Setting::Marks, "marks", "MOLVEKAN_MARKS", "FILE", "write the marks of each confirmed pass as GPX to FILE",
     nullptr},
    {Setting::Scale, "scale", "MOLVEKAN_SCALE", "RULE",
     "the window's scale: fit (whole pixels where they fill most of it) or whole (always)", scaleProblem},
    {Setting::Palette, "palette", "MOLVEKAN_PALETTE", "NAME",
     "the window's and 24-bit terminal colours: standard or daylight (lighter, for sunlight)", paletteProblem},
}};

}  // namespace

std::span<const SettingOption> settingTable() { return kSettings; }

}  // namespace molvekan

#include "course/start_line_settings.h"

#include "course/decimal_text.h"

namespace molvekan {
namespace {

constexpr int kMostBoats = 500;
constexpr double kLongestLine = 5000;
constexpr double kSmallestFactor = 0.5;
constexpr double kLargestFactor = 3;
constexpr double kLargestBias = 45;

std::optional<double> within(std::optional<double> value, double lowest, double highest) {
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return value;
}

}  // namespace

double StartLineSettings::metres() const {
    if (const auto* given = std::get_if<double>(&length)) return *given;
    const FleetLine& fleet = std::get<FleetLine>(length);
    return fleet.boats * fleet.boatLength * fleet.factor;
}

std::optional<int> parseBoats(std::string_view text) {
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    const auto boats = within(plainDecimal(text), 1, kMostBoats);
    if (!boats) return std::nullopt;
    return static_cast<int>(*boats);
}

std::optional<double> parseLineMetres(std::string_view text) {
    const auto metres = within(plainDecimal(text), 0, kLongestLine);
    if (!metres || *metres == 0) return std::nullopt;
    return metres;
}

std::optional<double> parseLineFactor(std::string_view text) {
    return within(plainDecimal(text), kSmallestFactor, kLargestFactor);
}

std::optional<double> parseLineBias(std::string_view text) {
    return within(signedDecimal(text), -kLargestBias, kLargestBias);
}

std::string fleetLengthText(const StartLineSettings& settings) {
    const auto* fleet = std::get_if<FleetLine>(&settings.length);
    if (fleet == nullptr) return "";
    return std::to_string(fleet->boats) + (fleet->boats == 1 ? " Boot" : " Boote") + " \u00D7 " +
           decimalText(fleet->boatLength) + " m \u00D7 " + decimalText(fleet->factor);
}

}  // namespace molvekan

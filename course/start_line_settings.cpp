/*
 * Turns typed texts into the start line's values and works out the line's length. Each parser
 * reads a number and hands it to taken() with its range check, so a text that is no number and a
 * number out of range both come back as nothing. withinRanges() puts settings that are already
 * built through the same checks. The length is a variant, and its readers first ask whether it
 * holds plain metres or a fleet.
 */
#include "course/start_line_settings.h"

#include <cmath>

#include "course/decimal_text.h"

namespace molvekan {
namespace {

constexpr int kMostBoats = 500;
constexpr double kLongestLine = 5000;
constexpr double kSmallestFactor = 0.5;
constexpr double kLargestFactor = 3;
constexpr double kLargestBias = 45;

// Compared as a double, before any cast: parseBoats() can then convert to int without overflow.
// 2.5 fails because floor gives 2.
bool boatsInRange(double boats) { return boats >= 1 && boats <= kMostBoats && std::floor(boats) == boats; }
bool metresInRange(double metres) { return metres > 0 && metres <= kLongestLine; }
bool factorInRange(double factor) { return factor >= kSmallestFactor && factor <= kLargestFactor; }
bool biasInRange(double bias) { return bias >= -kLargestBias && bias <= kLargestBias; }

std::optional<double> taken(std::optional<double> value, bool (*inRange)(double)) {
    if (!value || !inRange(*value)) return std::nullopt;
    return value;
}

}  // namespace

double StartLineSettings::metres() const {
    if (const auto* given = std::get_if<double>(&length)) return *given;
    const FleetLine& fleet = std::get<FleetLine>(length);
    return fleet.boats * fleet.boatLength * fleet.factor;
}

std::optional<int> parseBoats(std::string_view text) {
    // A point is refused even where the value is whole, since 20.0 would pass boatsInRange().
    if (text.find('.') != std::string_view::npos) return std::nullopt;
    const auto boats = taken(plainDecimal(text), boatsInRange);
    if (!boats) return std::nullopt;
    return static_cast<int>(*boats);
}

std::optional<double> parseLineMetres(std::string_view text) { return taken(plainDecimal(text), metresInRange); }

std::optional<double> parseLineFactor(std::string_view text) { return taken(plainDecimal(text), factorInRange); }

std::optional<double> parseLineBias(std::string_view text) { return taken(signedDecimal(text), biasInRange); }

// Default settings fail here: their variant holds the double 0, and a length must be above 0.
bool withinRanges(const StartLineSettings& settings) {
    if (!biasInRange(settings.bias)) return false;
    if (const auto* given = std::get_if<double>(&settings.length)) return metresInRange(*given);
    const FleetLine& fleet = std::get<FleetLine>(settings.length);
    return boatsInRange(fleet.boats) && metresInRange(fleet.boatLength) && factorInRange(fleet.factor);
}

std::string fleetLengthText(const StartLineSettings& settings) {
    const auto* fleet = std::get_if<FleetLine>(&settings.length);
    if (fleet == nullptr) return "";
    return std::to_string(fleet->boats) + (fleet->boats == 1 ? " Boot" : " Boote") + " \u00D7 " +
           decimalText(fleet->boatLength) + " m \u00D7 " + decimalText(fleet->factor);
}

}  // namespace molvekan

// How long the start line is to be and how it is turned, as the race officer sets it: a length
// given in metres, or one found from the fleet (boats × boat length × factor, 1.5 unless given,
// the common rule of race management); and a bias in degrees that turns the pin end upwind
// (positive) or downwind. Each value has its parser and its range; a value out of range is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace molvekan {

struct FleetLine {
    int boats = 0;
    double boatLength = 0;  // metres
    double factor = 0;
};

struct StartLineSettings {
    std::variant<double, FleetLine> length;  // metres as given, or the fleet it is found from
    double bias = 0;                         // degrees, positive turns the pin end upwind

    double metres() const;
};

inline constexpr double kDefaultLineFactor = 1.5;

// What a value that is none gets told (the end of a sentence that starts with the setting's name).
inline constexpr std::string_view kBoatsForm = "must be a whole number of boats from 1 to 500";
inline constexpr std::string_view kLineMetresForm = "must be metres above 0 and at most 5000, such as 150 or 4.2";
inline constexpr std::string_view kLineFactorForm = "must be a factor from 0.5 to 3, such as 1.5";
inline constexpr std::string_view kLineBiasForm = "must be degrees from -45 to 45, such as 5 or -2.5";

// Each: the value of a text in its range, or nothing. Lengths (of the line, of a boat) in metres,
// above 0 and at most 5000; boats 1 to 500, whole; a factor 0.5 to 3; a bias -45 to 45 degrees.
std::optional<int> parseBoats(std::string_view text);
std::optional<double> parseLineMetres(std::string_view text);
std::optional<double> parseLineFactor(std::string_view text);
std::optional<double> parseLineBias(std::string_view text);

// Every value of the settings lies in its range (as the parsers take them).
bool withinRanges(const StartLineSettings& settings);

// How the length was found, for the card: "20 Boote × 4.2 m × 1.5"; empty for a length given.
std::string fleetLengthText(const StartLineSettings& settings);

}  // namespace molvekan

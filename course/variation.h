// The magnetic variation a card's magnetic bearings are worked with, as the user gives it:
// degrees with an E or W after them ("3.5W", "12E") or signed degrees, west negative ("-3.5").
// Magnetic bearing = true bearing - variation east.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace molvekan {

// What a value that is no variation gets told (the end of a sentence that starts with the
// setting's name).
inline constexpr std::string_view kVariationForm =
    "must be a variation such as 3.5W, 12E or -3.5 (degrees, west negative)";

// Degrees east (west negative), at most 180 either way; nothing for any other text.
std::optional<double> parseVariation(std::string_view text);

// "3.5° W", "12° E", "0°".
std::string variationText(double east);

// The bearing with the variation taken off, in 0 up to (not including) 360.
double magneticBearing(double trueBearing, double east);

}  // namespace molvekan

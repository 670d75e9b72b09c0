// The start line: START (0) is the committee boat at its starboard end, and the pin end lies to
// port, square to the course to mark 1 (the first leg is the beat, so the course is the wind's
// direction), turned upwind by the bias: at the true bearing course − 90° + bias from START, at
// the line's length, on the WGS84 ellipsoid. Mark 1 lies upwind of the committee boat, as the form
// computes it; the line's middle lies half a line to port of it.
#pragma once

#include <string_view>

#include "course/start_line_settings.h"
#include "course/stored_position.h"

namespace molvekan {

struct StartLine {
    StartLineSettings settings;
    double metres = 0;
    double bearing = 0;  // degrees true from START to the pin, 0 up to (not including) 360
    StoredPosition pin;  // in decimal degrees (no minutes), the longitude in -180 to 180
};

// The pin's waypoint, as chartplotters and the card name it.
inline constexpr std::string_view kPinName = "PIN";
inline constexpr std::string_view kPinDescription = "Pinende der Startlinie";
inline constexpr std::string_view kPinSymbol = "Flag, Red";

// course − 90° + bias in 0 up to (not including) 360, for a course as entered, any size.
double pinBearing(double course, double bias);

// The line from a START within the poles for the course as entered.
StartLine startLine(const StoredPosition& start, double course, const StartLineSettings& settings);

}  // namespace molvekan

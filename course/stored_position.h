// A mark's position as the program keeps it: the degrees and minutes of its latitude and
// longitude as stored (the degrees need not be whole, the minutes need not lie in 0 to 60), and
// what they come to: decimal degrees, a longitude brought into -180 up to 180, and the position
// counted in steps of a hundredth (or a ten-thousandth) of a minute. The steps round the minutes
// half away from zero as the form's number templates round them, so that a rounded position
// equals the form's digits wherever the form shows a mark as whole degrees and minutes.
#pragma once

#include <cstdint>

namespace molvekan {

// One axis: north or east positive. The value is degrees + minutes / 60.
struct DegreesMinutes {
    double degrees = 0;
    double minutes = 0;
};

struct StoredPosition {
    DegreesMinutes latitude;
    DegreesMinutes longitude;
};

double decimalDegrees(const DegreesMinutes& angle);

// -180 up to (not including) 180.
double normalisedLongitude(double degrees);

// The latitude lies between the poles, the poles themselves included.
bool withinPoles(const DegreesMinutes& latitude);

// How many steps of 10^-decimals minutes the value comes to, rounded; decimals is 0 to 4.
// Whole degrees keep their own count and only the minutes are rounded, as the form rounds the
// minutes it shows beside whole degrees. The latitude must lie within the poles.
std::int64_t latitudeSteps(const DegreesMinutes& latitude, int decimals);
// The same for a longitude, brought into -180 up to (not including) 180 degrees.
std::int64_t longitudeSteps(const DegreesMinutes& longitude, int decimals);

}  // namespace molvekan

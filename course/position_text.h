// Positions as mark layers read them out and chartplotters take them: whole degrees of a fixed
// width, minutes to the hundredth and the hemisphere's letter ("54° 01.00' N", "001° 06.58' W"),
// and the degrees-and-minutes fields of NMEA 0183 ("5401.0000,N"). Each is made from the step
// count of mark_position, so it equals the form's digits where the form shows whole degrees.
#pragma once

#include <string>

#include "course/stored_position.h"

namespace molvekan {

// Two-digit degrees: "54° 01.00' N", "33° 50.00' S". The latitude must lie within the poles.
std::string latitudeText(const DegreesMinutes& latitude);
// Three-digit degrees: "010° 00.00' E", "122° 25.00' W".
std::string longitudeText(const DegreesMinutes& longitude);
// Both, two blanks apart.
std::string positionText(const StoredPosition& position);

// NMEA 0183 fields, minutes to four decimals: "5401.0000,N" and "01000.0000,E".
std::string nmeaLatitude(const DegreesMinutes& latitude);
std::string nmeaLongitude(const DegreesMinutes& longitude);

}  // namespace molvekan

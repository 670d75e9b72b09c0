/*
 * Writes an angle from a whole count of steps, hundredths of a minute for the card and
 * ten-thousandths for NMEA. Since degrees, minutes and fraction are all divided out of one count,
 * the minutes cannot come out as 60. The public functions differ in the layout, degree width and
 * letters they pass to axisText.
 */
#include "course/position_text.h"

#include <cstdlib>

namespace molvekan {
namespace {

// The value must not be negative, or the zeros would stand before its minus. A number wider than
// the field keeps all its digits.
std::string padded(long long value, int digits) {
    std::string text = std::to_string(value);
    return text.size() < static_cast<std::size_t>(digits) ? std::string(digits - text.size(), '0') + text : text;
}

// A step count as whole degrees, whole minutes and the steps left, each with its digits, the
// marks between them and the hemisphere's letter.
struct Layout {
    long long perMinute;
    int fractionDigits;
    const char* afterDegrees;
    const char* beforeLetter;
};

constexpr Layout kCard{100, 2, "\u00B0 ", "' "};
constexpr Layout kNmea{10000, 4, "", ","};

std::string axisText(std::int64_t steps, const Layout& layout, int degreeDigits, char positive, char negative) {
    const long long magnitude = std::llabs(steps);
    const long long perDegree = 60 * layout.perMinute;
    // On the card 324100 steps give 324100 / 6000 = 54 degrees; the rest, 100, is 01 minute and 00
    // hundredths.
    return padded(magnitude / perDegree, degreeDigits) + layout.afterDegrees +
           padded(magnitude % perDegree / layout.perMinute, 2) + "." +
           padded(magnitude % layout.perMinute, layout.fractionDigits) + layout.beforeLetter +
           (steps < 0 ? negative : positive);
}

}  // namespace

std::string latitudeText(const DegreesMinutes& latitude) {
    return axisText(latitudeSteps(latitude, 2), kCard, 2, 'N', 'S');
}

std::string longitudeText(const DegreesMinutes& longitude) {
    return axisText(longitudeSteps(longitude, 2), kCard, 3, 'E', 'W');
}

std::string positionText(const StoredPosition& position) {
    return latitudeText(position.latitude) + "  " + longitudeText(position.longitude);
}

std::string nmeaLatitude(const DegreesMinutes& latitude) {
    return axisText(latitudeSteps(latitude, 4), kNmea, 2, 'N', 'S');
}

std::string nmeaLongitude(const DegreesMinutes& longitude) {
    return axisText(longitudeSteps(longitude, 4), kNmea, 3, 'E', 'W');
}

}  // namespace molvekan

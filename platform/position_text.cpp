/*
 * Turns positions into readable text and into NMEA fields. Each angle first becomes a signed whole
 * number of steps, hundredths of a minute for the readable form and ten-thousandths for NMEA, and
 * partsOf splits that number with integer arithmetic. As no rounding follows the split, the
 * minutes cannot come out as 60.
 */
#include "platform/position_text.h"

#include <cstdio>
#include <cstdlib>

namespace molvekan {
namespace {

// The parts of a step count: whole degrees, whole minutes and the steps left, and the letter.
struct Parts {
    long long degrees;
    long long minutes;
    long long fraction;
    char hemisphere;
};

Parts partsOf(std::int64_t steps, long long perMinute, char positive, char negative) {
    const long long magnitude = std::llabs(steps);
    const long long perDegree = 60 * perMinute;
    // With 100 steps a minute, 303025 gives 303025 / 6000 = 50 degrees, 3025 / 100 = 30 minutes
    // and 25 hundredths. Zero takes the positive letter.
    return {magnitude / perDegree, magnitude % perDegree / perMinute, magnitude % perMinute,
            steps < 0 ? negative : positive};
}

std::string cardText(std::int64_t steps, int degreeDigits, char positive, char negative) {
    const Parts parts = partsOf(steps, 100, positive, negative);
    char text[48];
    std::snprintf(text, sizeof text, "%0*lld\u00B0 %02lld.%02lld' %c", degreeDigits, parts.degrees, parts.minutes,
                  parts.fraction, parts.hemisphere);
    return text;
}

// Degrees and minutes run together and the letter follows a comma: 30302500 steps give
// 5030.2500,N.
std::string nmeaText(std::int64_t steps, int degreeDigits, char positive, char negative) {
    const Parts parts = partsOf(steps, 10000, positive, negative);
    char text[48];
    std::snprintf(text, sizeof text, "%0*lld%02lld.%04lld,%c", degreeDigits, parts.degrees, parts.minutes,
                  parts.fraction, parts.hemisphere);
    return text;
}

}  // namespace

// The 2 must agree with the 100 steps a minute in cardText, as 4 does with 10000 in nmeaText.
std::string latitudeText(const DegreesMinutes& latitude) { return cardText(latitudeSteps(latitude, 2), 2, 'N', 'S'); }

std::string longitudeText(const DegreesMinutes& longitude) {
    return cardText(longitudeSteps(longitude, 2), 3, 'E', 'W');
}

std::string positionText(const StoredPosition& position) {
    return latitudeText(position.latitude) + "  " + longitudeText(position.longitude);
}

std::string nmeaLatitude(const DegreesMinutes& latitude) { return nmeaText(latitudeSteps(latitude, 4), 2, 'N', 'S'); }

std::string nmeaLongitude(const DegreesMinutes& longitude) {
    return nmeaText(longitudeSteps(longitude, 4), 3, 'E', 'W');
}

}  // namespace molvekan

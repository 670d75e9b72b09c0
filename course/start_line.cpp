/*
 * Finds the pin by one geodesic step from START, along the bearing from pinBearing.
 */
#include "course/start_line.h"

#include <cmath>

#include "course/geodesic.h"

namespace molvekan {

double pinBearing(double course, double bias) {
    // The course is reduced first, since 90 taken from 1e20 would be lost in rounding. Course 10
    // with bias 5 gives -75, then 285.
    const double bearing = std::fmod(std::fmod(course, 360) - 90 + bias, 360);
    const double turned = bearing < 0 ? bearing + 360 : bearing;
    // A tiny negative bearing plus 360 can round to exactly 360.
    return turned >= 360 ? 0 : turned;
}

StartLine startLine(const StoredPosition& start, double course, const StartLineSettings& settings) {
    StartLine line{settings, settings.metres(), pinBearing(course, settings.bias), {}};
    const GeodesicPoint pin =
        geodesicDirect(decimalDegrees(start.latitude), decimalDegrees(start.longitude), line.bearing, line.metres);
    line.pin = {{pin.latitude, 0}, {normalisedLongitude(pin.longitude), 0}};
    return line;
}

}  // namespace molvekan

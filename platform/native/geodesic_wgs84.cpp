// The geodesic of the native build: GeographicLib's, on its WGS84 ellipsoid, and its earth-centred
// coordinates.
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>

#include "course/geodesic.h"

namespace molvekan {

// Leaves the solving to GeographicLib and changes only the range of the bearing at the first
// point.
GeodesicLine geodesicInverse(double latitude1, double longitude1, double latitude2, double longitude2) {
    double metres = 0;
    double bearing = 0;
    double finalBearing = 0;
    GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, metres, bearing,
                                             finalBearing);
    // GeographicLib gives azimuths from -180 to 180 degrees; the course wants a compass bearing,
    // so -90 becomes 270.
    return {metres, bearing < 0 ? bearing + 360 : bearing};
}

GeodesicPoint geodesicDirect(double latitude, double longitude, double bearing, double metres) {
    GeodesicPoint point;
    GeographicLib::Geodesic::WGS84().Direct(latitude, longitude, bearing, metres, point.latitude, point.longitude);
    return point;
}

// Averages the points as earth-centred vectors, not as degrees, so longitudes 179 and -179 meet
// near 180 instead of at 0. At least one point is needed, since the sums are divided by their
// count.
GeodesicPoint surfaceCentre(std::span<const GeodesicPoint> points) {
    const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
    double sum[3] = {0, 0, 0};
    for (const GeodesicPoint& point : points) {
        double x = 0;
        double y = 0;
        double z = 0;
        earth.Forward(point.latitude, point.longitude, 0, x, y, z);
        sum[0] += x;
        sum[1] += y;
        sum[2] += z;
    }
    const auto count = static_cast<double>(points.size());
    GeodesicPoint centre;
    double height = 0;
    // The mean of points on a curved surface lies beneath it; height takes up that depth and is
    // dropped.
    earth.Reverse(sum[0] / count, sum[1] / count, sum[2] / count, centre.latitude, centre.longitude, height);
    return centre;
}

}  // namespace molvekan

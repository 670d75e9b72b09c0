// The geodesic of the native build: GeographicLib's, on its WGS84 ellipsoid.
#include <GeographicLib/Geodesic.hpp>

#include "course/geodesic.h"

namespace molvekan {

GeodesicLine geodesicInverse(double latitude1, double longitude1, double latitude2, double longitude2) {
    double metres = 0;
    double bearing = 0;
    double finalBearing = 0;
    GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, metres, bearing,
                                             finalBearing);
    return {metres, bearing < 0 ? bearing + 360 : bearing};
}

GeodesicPoint geodesicDirect(double latitude, double longitude, double bearing, double metres) {
    GeodesicPoint point;
    GeographicLib::Geodesic::WGS84().Direct(latitude, longitude, bearing, metres, point.latitude, point.longitude);
    return point;
}

}  // namespace molvekan

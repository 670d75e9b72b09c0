// The shortest way between two points on the WGS84 ellipsoid, as a GPS measures it: its length
// and the bearing it starts on. One interface for every build; each has its own implementation
// of the same library's geodesic inverse (the native build links GeographicLib, the web page
// runs the library's own JavaScript version).
#pragma once

namespace molvekan {

struct GeodesicLine {
    double metres = 0;
    double bearing = 0;  // degrees true at the first point, 0 up to (not including) 360
};

// Latitudes within the poles and any longitudes, in degrees.
GeodesicLine geodesicInverse(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace molvekan

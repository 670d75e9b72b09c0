// The shortest way between two points on the WGS84 ellipsoid, as a GPS measures it: its length
// and the bearing it starts on (the inverse problem), and the point a way of a given length and
// starting bearing leads to (the direct problem); and the centre of points on it. One interface
// for every build; each has its own implementation of the same library's geodesic (the native
// build links GeographicLib, the web page runs the library's own JavaScript version).
#pragma once

#include <span>

namespace molvekan {

struct GeodesicLine {
    double metres = 0;
    double bearing = 0;  // degrees true at the first point, 0 up to (not including) 360
};

struct GeodesicPoint {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees east, -180 to 180
};

// Latitudes within the poles and any longitudes, in degrees.
GeodesicLine geodesicInverse(double latitude1, double longitude1, double latitude2, double longitude2);

// From a point within the poles (degrees, any longitude), `metres` along the geodesic that starts
// at `bearing` degrees true.
GeodesicPoint geodesicDirect(double latitude, double longitude, double bearing, double metres);

// The centre of points on the surface (at least one), on the surface: the points taken in
// earth-centred coordinates, their centre brought back to the surface along its normal. So it holds
// right across 180° and at the poles, where a mean of degrees does not.
GeodesicPoint surfaceCentre(std::span<const GeodesicPoint> points);

}  // namespace molvekan

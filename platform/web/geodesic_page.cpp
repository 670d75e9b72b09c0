// The geodesic of the web page: GeographicLib's own JavaScript version, which the page embeds
// (Module.molvekanGeodesic, its WGS84 geodesic), called through the page's script.
#include <emscripten.h>

#include "course/geodesic.h"

EM_JS(void, molvekan_geodesic_inverse,
      (double latitude1, double longitude1, double latitude2, double longitude2, double* out), {
          const line = Module.molvekanGeodesic.Inverse(latitude1, longitude1, latitude2, longitude2);
          HEAPF64[out >> 3] = line.s12;
          HEAPF64[(out >> 3) + 1] = line.azi1;
      });

EM_JS(void, molvekan_geodesic_direct, (double latitude, double longitude, double bearing, double metres, double* out), {
    const line = Module.molvekanGeodesic.Direct(latitude, longitude, bearing, metres);
    HEAPF64[out >> 3] = line.lat2;
    HEAPF64[(out >> 3) + 1] = line.lon2;
});

namespace molvekan {

GeodesicLine geodesicInverse(double latitude1, double longitude1, double latitude2, double longitude2) {
    double line[2] = {0, 0};
    molvekan_geodesic_inverse(latitude1, longitude1, latitude2, longitude2, line);
    return {line[0], line[1] < 0 ? line[1] + 360 : line[1]};
}

GeodesicPoint geodesicDirect(double latitude, double longitude, double bearing, double metres) {
    double point[2] = {0, 0};
    molvekan_geodesic_direct(latitude, longitude, bearing, metres, point);
    return {point[0], point[1]};
}

}  // namespace molvekan

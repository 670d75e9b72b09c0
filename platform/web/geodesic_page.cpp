// The geodesic inverse of the web page: GeographicLib's own JavaScript version, which the page
// embeds (Module.molvekanGeodesic, its WGS84 geodesic), called through the page's script.
#include <emscripten.h>

#include "course/geodesic.h"

EM_JS(void, molvekan_geodesic_inverse,
      (double latitude1, double longitude1, double latitude2, double longitude2, double* out), {
          const line = Module.molvekanGeodesic.Inverse(latitude1, longitude1, latitude2, longitude2);
          HEAPF64[out >> 3] = line.s12;
          HEAPF64[(out >> 3) + 1] = line.azi1;
      });

namespace molvekan {

GeodesicLine geodesicInverse(double latitude1, double longitude1, double latitude2, double longitude2) {
    double line[2] = {0, 0};
    molvekan_geodesic_inverse(latitude1, longitude1, latitude2, longitude2, line);
    return {line[0], line[1] < 0 ? line[1] + 360 : line[1]};
}

}  // namespace molvekan

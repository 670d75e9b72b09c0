// The geodesic of the web page: GeographicLib's own JavaScript version, which the page embeds
// (Module.molvekanGeodesic, its WGS84 geodesic), called through the page's script; the centre of
// points through the browser's own arithmetic (that library has no earth-centred coordinates), so
// that the page carries no trigonometry of its own for it.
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

// The points as latitude and longitude after each other; the centre comes back in `out`.
// Earth-centred coordinates on WGS84, and back by Bowring's formula, its parametric latitude
// improved twice, which leaves well below a millimetre this near the surface, at the poles too.
EM_JS(void, molvekan_surface_centre, (const double* points, int count, double* out), {
    const a = 6378137;
    const f = 1 / 298.257223563;
    const b = a * (1 - f);
    const e2 = f * (2 - f);
    const ep2 = e2 / ((1 - f) * (1 - f));
    const rad = Math.PI / 180;
    let x = 0, y = 0, z = 0;
    for (let i = 0; i < count; ++i) {
        const lat = HEAPF64[(points >> 3) + 2 * i] * rad;
        const lon = HEAPF64[(points >> 3) + 2 * i + 1] * rad;
        const n = a / Math.sqrt(1 - e2 * Math.sin(lat) * Math.sin(lat));
        x += n * Math.cos(lat) * Math.cos(lon);
        y += n * Math.cos(lat) * Math.sin(lon);
        z += n * (1 - e2) * Math.sin(lat);
    }
    x /= count;
    y /= count;
    z /= count;
    const p = Math.hypot(x, y);
    let beta = Math.atan2(z * a, p * b);
    let lat = 0;
    for (let round = 0; round < 3; ++round) {
        lat = Math.atan2(z + ep2 * b * Math.pow(Math.sin(beta), 3), p - e2 * a * Math.pow(Math.cos(beta), 3));
        beta = Math.atan((1 - f) * Math.tan(lat));
    }
    HEAPF64[out >> 3] = lat / rad;
    HEAPF64[(out >> 3) + 1] = Math.atan2(y, x) / rad;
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

GeodesicPoint surfaceCentre(std::span<const GeodesicPoint> points) {
    static_assert(sizeof(GeodesicPoint) == 2 * sizeof(double), "the points cross as pairs of doubles");
    GeodesicPoint centre;
    molvekan_surface_centre(&points.front().latitude, static_cast<int>(points.size()), &centre.latitude);
    return centre;
}

}  // namespace molvekan

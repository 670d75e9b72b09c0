#include "course/fix_mean.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "course/geodesic.h"

namespace molvekan {
namespace {

constexpr double kEquatorialRadius = 6378137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kPolarRadius = kEquatorialRadius * (1 - kFlattening);
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);
// The second eccentricity squared: (a² - b²) / b².
constexpr double kSecondEccentricitySquared = kEccentricitySquared / ((1 - kFlattening) * (1 - kFlattening));
constexpr double kShare = 0.95;

struct Cartesian {
    double x = 0;
    double y = 0;
    double z = 0;
};

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

Cartesian earthCentred(const GpsFix& fix) {
    const double latitude = radians(fix.latitude);
    const double longitude = radians(fix.longitude);
    const double sine = std::sin(latitude);
    const double normal = kEquatorialRadius / std::sqrt(1 - kEccentricitySquared * sine * sine);
    return {normal * std::cos(latitude) * std::cos(longitude), normal * std::cos(latitude) * std::sin(longitude),
            normal * (1 - kEccentricitySquared) * sine};
}

// The latitude by Bowring's formula, its parametric latitude improved twice, which leaves well
// below a millimetre for points this near the surface; at the poles themselves too.
GpsFix geographic(const Cartesian& point) {
    const double distanceFromAxis = std::hypot(point.x, point.y);
    double parametric = std::atan2(point.z * kEquatorialRadius, distanceFromAxis * kPolarRadius);
    double latitude = 0;
    for (int round = 0; round < 3; ++round) {
        const double sine = std::sin(parametric);
        const double cosine = std::cos(parametric);
        latitude = std::atan2(point.z + kSecondEccentricitySquared * kPolarRadius * sine * sine * sine,
                              distanceFromAxis - kEccentricitySquared * kEquatorialRadius * cosine * cosine * cosine);
        parametric = std::atan((1 - kFlattening) * std::tan(latitude));
    }
    return {degrees(latitude), degrees(std::atan2(point.y, point.x))};
}

}  // namespace

FixMean meanOfFixes(const std::vector<GpsFix>& fixes) {
    Cartesian sum;
    for (const GpsFix& fix : fixes) {
        const Cartesian point = earthCentred(fix);
        sum.x += point.x;
        sum.y += point.y;
        sum.z += point.z;
    }
    const double count = static_cast<double>(fixes.size());
    FixMean mean{geographic({sum.x / count, sum.y / count, sum.z / count}), fixes.size(), 0};
    std::vector<double> distances;
    for (const GpsFix& fix : fixes) {
        distances.push_back(
            geodesicInverse(mean.position.latitude, mean.position.longitude, fix.latitude, fix.longitude).metres);
    }
    std::sort(distances.begin(), distances.end());
    // The fewest fixes that make 95 % of them, counted from the nearest.
    const auto within = static_cast<std::size_t>(std::ceil(kShare * count - 1e-9));
    mean.radius95 = distances[std::max<std::size_t>(within, 1) - 1];
    return mean;
}

std::string scatterText(const FixMean& mean) {
    return "95 % innerhalb " + std::to_string(static_cast<long long>(std::ceil(mean.radius95))) + " m";
}

}  // namespace molvekan

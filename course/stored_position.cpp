#include "course/stored_position.h"

#include <array>
#include <cmath>

namespace molvekan {
namespace {

constexpr double kMinutesPerDegree = 60;
constexpr double kMinutesPerTurn = 360 * kMinutesPerDegree;
constexpr std::array<double, 5> kStepsPerMinute{1, 10, 100, 1000, 10000};

// Beyond these, whole degrees and minutes no longer fit a step count side by side; the total is
// rounded instead (a latitude within the poles gets there only from far-off values that cancel).
constexpr double kLargestSplitDegrees = 1e9;
constexpr double kLargestSplitMinutes = 1e11;

double stepsPerMinute(int decimals) { return kStepsPerMinute[static_cast<std::size_t>(decimals)]; }

// For values that come from single precision every product here is exact, so a minute value that
// lies exactly half-way between two steps is rounded away from zero, as on the form.
std::int64_t steps(double degrees, double minutes, int decimals) {
    const double perMinute = stepsPerMinute(decimals);
    const double whole = std::floor(degrees);
    if (std::fabs(whole) > kLargestSplitDegrees || std::fabs(minutes) > kLargestSplitMinutes) {
        return static_cast<std::int64_t>(std::round((degrees * kMinutesPerDegree + minutes) * perMinute));
    }
    const double part = std::round((degrees - whole) * kMinutesPerDegree * perMinute + minutes * perMinute);
    return static_cast<std::int64_t>(whole * kMinutesPerDegree * perMinute) + static_cast<std::int64_t>(part);
}

}  // namespace

double decimalDegrees(const DegreesMinutes& angle) { return angle.degrees + angle.minutes / kMinutesPerDegree; }

double normalisedLongitude(double degrees) {
    const double turned = std::fmod(degrees + 180, 360);
    return (turned < 0 ? turned + 360 : turned) - 180;
}

bool withinPoles(const DegreesMinutes& latitude) {
    return std::fabs(latitude.degrees * kMinutesPerDegree + latitude.minutes) <= 90 * kMinutesPerDegree;
}

std::int64_t latitudeSteps(const DegreesMinutes& latitude, int decimals) {
    return steps(latitude.degrees, latitude.minutes, decimals);
}

// Whole turns are taken off the degrees and the minutes first (exactly: fmod is exact), so that
// any longitude gives a step count in range.
std::int64_t longitudeSteps(const DegreesMinutes& longitude, int decimals) {
    const double whole = std::floor(longitude.degrees);
    const double degrees = std::fmod(whole, 360) + (longitude.degrees - whole);
    const std::int64_t count = steps(degrees, std::fmod(longitude.minutes, kMinutesPerTurn), decimals);
    const auto turn = static_cast<std::int64_t>(kMinutesPerTurn * stepsPerMinute(decimals));
    const std::int64_t half = turn / 2;
    return ((count + half) % turn + turn) % turn - half;
}

}  // namespace molvekan

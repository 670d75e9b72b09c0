// The start line laid from START: the pin's bearing course − 90° + bias in one turn for any course
// as entered, the line of 20 boats of 4.2 m on course 0 (126 m due west), and pins that lie where
// the geodesic inverse finds them again, across 180° and near a pole. (Against GeographicLib's own
// GeodSolve for 10,000 random lines: start_line_geodesic_test.)
#include "course/start_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "course/geodesic.h"

namespace molvekan::testing {
namespace {

TEST(StartLineTest, ThePinLiesAtCourseLessNinetyPlusTheBiasInOneTurn) {
    const struct {
        double course;
        double bias;
        double bearing;
    } cases[] = {{0, 0, 270},     {90, 0, 0},       {45, 5, 320},  {225, -10, 125}, {370, 0, 280},       {-30, 0, 240},
                 {-720, 45, 315}, {1000, -45, 145}, {100, -10, 0}, {89.5, 0.5, 0},  {359.99, 0, 269.99}, {135, 45, 90}};
    for (const auto& c : cases) {
        const double bearing = pinBearing(c.course, c.bias);
        EXPECT_NEAR(bearing, c.bearing, 1e-9) << c.course << " " << c.bias;
        EXPECT_GE(bearing, 0);
        EXPECT_LT(bearing, 360);
    }
}

TEST(StartLineTest, TwentyBoatsOfFourPointTwoMetresOnCourseNoughtGiveAHundredAndTwentySixMetresDueWest) {
    const StoredPosition start{{54, 0}, {10, 0}};
    const StartLine line = startLine(start, 0, {FleetLine{20, 4.2, kDefaultLineFactor}, 0});
    EXPECT_NEAR(line.metres, 126, 1e-9);
    EXPECT_EQ(line.bearing, 270);
    EXPECT_NEAR(decimalDegrees(line.pin.latitude), 54, 1e-7);
    EXPECT_LT(decimalDegrees(line.pin.longitude), 10);
    const GeodesicLine back =
        geodesicInverse(54, 10, decimalDegrees(line.pin.latitude), decimalDegrees(line.pin.longitude));
    EXPECT_NEAR(back.metres, 126, 1e-6);
    EXPECT_NEAR(back.bearing, 270, 1e-9);
}

TEST(StartLineTest, ThePinIsFoundAgainByTheInverseAcrossTheDateLineAndNearThePoles) {
    const struct {
        StoredPosition start;
        double course;
        StartLineSettings settings;
    } cases[] = {
        {{{-17, -45}, {179, 59.9f}}, 180, {5000.0, 0}},                // due east, over 180°
        {{{52, 10}, {-179, -59.95f}}, 0, {FleetLine{500, 10, 1}, 0}},  // due west, over 180°
        {{{89, 59.9f}, {0, 0}}, 90, {3000.0, 0}},                      // towards the north pole and past it
        {{{-33, -50}, {151, 15}}, 45, {150.0, -45}},
        {{{0, 0}, {-30, 0}}, 180, {FleetLine{12, 7.5, 2.25}, 12.5}},
    };
    for (const auto& c : cases) {
        const StartLine line = startLine(c.start, c.course, c.settings);
        const double longitude = decimalDegrees(line.pin.longitude);
        EXPECT_GE(longitude, -180);
        EXPECT_LT(longitude, 180);
        const GeodesicLine back = geodesicInverse(decimalDegrees(c.start.latitude), decimalDegrees(c.start.longitude),
                                                  decimalDegrees(line.pin.latitude), longitude);
        EXPECT_NEAR(back.metres, c.settings.metres(), 1e-6) << c.course;
        EXPECT_NEAR(std::remainder(back.bearing - pinBearing(c.course, c.settings.bias), 360), 0, 1e-7) << c.course;
    }
}

}  // namespace
}  // namespace molvekan::testing

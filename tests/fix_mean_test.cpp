// The mean of fixes as points on the ellipsoid: it stays where the fixes are, across 180° and at
// the poles too, where a mean of degrees fails; and the radius within which 95 % of them lie.
#include "course/fix_mean.h"

#include <gtest/gtest.h>

#include <cmath>

#include "course/geodesic.h"

namespace molvekan::testing {
namespace {

// Places fixes at known distances from a centre and compares their mean and 95 % radius with
// values that can be worked out by hand. One helper walks along a geodesic to make the scatter,
// the other measures in metres how far a result lies from where it belongs. Metres stand in for
// degrees near the poles and on the 180° meridian, where very different longitudes can be one
// place.
constexpr double kTinyDegrees = 1e-9;  // about 0.1 mm

GpsFix offset(const GpsFix& from, double bearing, double metres) {
    const GeodesicPoint point = geodesicDirect(from.latitude, from.longitude, bearing, metres);
    return {point.latitude, point.longitude};
}

double metresBetween(const GpsFix& a, const GpsFix& b) {
    return geodesicInverse(a.latitude, a.longitude, b.latitude, b.longitude).metres;
}

TEST(FixMeanTest, FixesOnOnePointHaveItAsTheirMean) {
    for (const GpsFix point : {GpsFix{54.016667, 10.001667}, GpsFix{-33.841667, 151.25}, GpsFix{0, -180},
                               GpsFix{89.999, 45}, GpsFix{-89.5, -120}}) {
        const FixMean mean = meanOfFixes({point, point, point});
        EXPECT_NEAR(mean.position.latitude, point.latitude, kTinyDegrees);
        // Longitude is checked through the distance, since -180 and 180 are the same meridian and
        // a degree near a pole is only a short way.
        EXPECT_LT(metresBetween(mean.position, point), 1e-4);
        EXPECT_EQ(mean.fixes, 3u);
        EXPECT_LT(mean.radius95, 1e-4);
    }
}

TEST(FixMeanTest, ScatterAroundAPointAveragesToItInEveryHemisphereAndAcross180) {
    for (const GpsFix centre : {GpsFix{54.016667, 10.001667}, GpsFix{-33.841667, 151.25}, GpsFix{-12.5, -179.99995},
                                GpsFix{0.00001, 179.99999}, GpsFix{89.99995, 10}, GpsFix{-89.99999, -170}}) {
        std::vector<GpsFix> fixes;
        // Five bearings 72° apart cancel out, as do the five halfway between them, so the centre
        // is the mean. With ten fixes 95 % means all ten, which makes the outer ring's 8 m the
        // radius.
        for (const double bearing : {0.0, 72.0, 144.0, 216.0, 288.0}) {
            fixes.push_back(offset(centre, bearing, 8));
            fixes.push_back(offset(centre, bearing + 36, 3));
        }
        const FixMean mean = meanOfFixes(fixes);
        EXPECT_LT(metresBetween(mean.position, centre), 0.01) << centre.latitude << " " << centre.longitude;
        EXPECT_NEAR(mean.radius95, 8, 0.01);
        EXPECT_GE(mean.position.longitude, -180);
        EXPECT_LE(mean.position.longitude, 180);
    }
}

TEST(FixMeanTest, TwoFixesEitherSideOf180MeetOnIt) {
    const FixMean mean = meanOfFixes({{-17.5, 179.9999}, {-17.5, -179.9999}});
    // Either sign of 180 is right here; a plain mean of the two longitudes would give 0, half the
    // world away.
    EXPECT_NEAR(std::fabs(mean.position.longitude), 180, kTinyDegrees);
    EXPECT_NEAR(mean.position.latitude, -17.5, kTinyDegrees);
}

TEST(FixMeanTest, FixesAroundAPoleMeetAtThePole) {
    for (const double pole : {90.0, -90.0}) {
        std::vector<GpsFix> fixes;
        // The factor puts each fix at 89.9991°, about 100 m from the pole, on four meridians at
        // right angles.
        for (const double longitude : {-180.0, -90.0, 0.0, 90.0}) fixes.push_back({pole * 0.99999, longitude});
        const FixMean mean = meanOfFixes(fixes);
        EXPECT_NEAR(mean.position.latitude, pole, kTinyDegrees);
        EXPECT_NEAR(mean.radius95, metresBetween({pole, 0}, fixes[0]), 1e-3);
    }
}

TEST(FixMeanTest, TheRadiusIsThatOfTheFixAt95Percent) {
    const GpsFix centre{50.8, -1.0833};
    // Of 20 fixes, 19 make 95 %: the outlier, which pulls the mean 5 m its way, lies beyond.
    std::vector<GpsFix> twenty(19, centre);
    twenty.push_back(offset(centre, 90, 100));
    EXPECT_NEAR(meanOfFixes(twenty).radius95, 5, 0.01);
    // Of 10, 95 % is all ten: the outlier's own distance from the mean.
    std::vector<GpsFix> ten(9, centre);
    // One fix in ten moves the mean 100 / 10 = 10 m, leaving the outlier 90 m from it.
    ten.push_back(offset(centre, 90, 100));
    EXPECT_NEAR(meanOfFixes(ten).radius95, 90, 0.01);
    EXPECT_EQ(meanOfFixes({centre}).radius95, 0);
}

TEST(FixMeanTest, TheScatterIsWrittenRoundedUp) {
    EXPECT_EQ(scatterText({{}, 10, 2.01}), "95 % innerhalb 3 m");
    // A whole number stays as it is: the rounding is a ceiling, not an added metre.
    EXPECT_EQ(scatterText({{}, 10, 3}), "95 % innerhalb 3 m");
    EXPECT_EQ(scatterText({{}, 1, 0}), "95 % innerhalb 0 m");
}

}  // namespace
}  // namespace molvekan::testing

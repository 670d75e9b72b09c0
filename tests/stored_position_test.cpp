// The stored positions counted in steps of a minute: whole degrees keep their count and only the
// minutes are rounded, half away from zero as the form's templates round them (so that a position
// with minutes exactly half-way equals the form's digits, whatever the degrees' sign); longitudes
// brought into -180 up to 180 degrees, also from far beyond; the poles as the limit of a latitude.
#include "course/stored_position.h"

#include <gtest/gtest.h>

#include "course/position_text.h"

namespace molvekan::testing {
namespace {

// A row for both the latitude and the longitude suite. At two decimals a degree is 60 * 100 = 6000
// steps, so {54, 0.75} becomes 324000 + 75 = 324075.
struct Steps {
    const char* what;
    DegreesMinutes value;
    std::int64_t hundredths;  // of a minute
};

class LatitudeStepsTest : public ::testing::TestWithParam<Steps> {};

// The second argument is the number of decimals kept of a minute: 2 counts hundredths, as here,
// and 4 counts ten-thousandths, as in the NMEA test below.
TEST_P(LatitudeStepsTest, AreTheDegreesAndTheRoundedMinutes) {
    EXPECT_EQ(latitudeSteps(GetParam().value, 2), GetParam().hundredths);
}

// The row {-2, 0.125} tells the two ways of rounding apart: -12000 plus 12.5 rounded to 13 gives
// -11987, while rounding the sum -11987.5 away from zero would give -11988. The row at 59.26 needs
// rounding too, since the float lies just below and cutting it off would lose a step. Minutes of
// 60 and more carry over: {53, 59.996} is 318000 + 6000 = 324000, the same count as 54 degrees.
INSTANTIATE_TEST_SUITE_P(Latitudes, LatitudeStepsTest,
                         ::testing::Values(Steps{"54 deg 0.75 min", {54, 0.75f}, 324075},
                                           Steps{"a float just below 59.26 shows 59.26", {9, 59.26f}, 59926},
                                           Steps{"half-way minutes go up", {54, 0.125f}, 324013},
                                           Steps{"half-way beside negative degrees too, as the form shows -2 and 0.13",
                                                 {-2, 0.125f},
                                                 -11987},
                                           Steps{"negative minutes half-way go down", {0, -0.125f}, -13},
                                           Steps{"degrees that are not whole: 54.5 and 0", {54.5f, 0}, 327000},
                                           Steps{"negative degrees that are not whole", {-33.25f, -0.5f}, -199550},
                                           Steps{"minutes of 60 and more", {54, 75}, 331500},
                                           Steps{"minutes that round up to 60", {53, 59.996f}, 324000},
                                           Steps{"the south pole", {-90, 0}, -540000}));

class LongitudeStepsTest : public ::testing::TestWithParam<Steps> {};

TEST_P(LongitudeStepsTest, AreBroughtIntoOneTurn) {
    EXPECT_EQ(longitudeSteps(GetParam().value, 2), GetParam().hundredths);
}

// One turn is 2160000 steps, and the range holds -1080000 but not 1080000. So {179, 62.2} is
// 1074000 + 6220 = 1080220, and one turn less is -1079780. In the row far beyond, 1e7 degrees
// leave 280 after whole turns, which is -80 degrees or -480000 steps; the 64800.5 minutes leave
// 0.5, or 50 steps, for -479950 together.
INSTANTIATE_TEST_SUITE_P(
    Longitudes, LongitudeStepsTest,
    ::testing::Values(Steps{"west of the prime meridian: -2 and 53.42", {-2, 53.4166f}, -6658},
                      Steps{"180 is -180", {180, 0}, -1080000},
                      Steps{"just short of 180 stays east", {179, 59.99f}, 1079999},
                      Steps{"minutes carried across 180", {179, 62.2f}, -1079780},
                      Steps{"-180 itself", {-180, 0}, -1080000},
                      Steps{"far beyond: whole turns off degrees and minutes", {1e7f, 21600 * 3 + 0.5f}, -479950},
                      Steps{"minutes far beyond", {0, 1e10f}, -80000}));

// At four decimals a degree is 600000 steps: 54 degrees are 32400000, and 0.75 minutes add 7500.
TEST(MarkPositionTest, NmeaStepsAreTenThousandthsOfAMinute) {
    EXPECT_EQ(latitudeSteps({54, 0.75f}, 4), 32407500);
    EXPECT_EQ(longitudeSteps({9, 59.2634f}, 4), 5992634);
}

// The limit applies to degrees and minutes taken together: {89, 60} is exactly 90 and passes,
// while {-89, -61} lies one minute beyond the pole although its degrees alone do not.
TEST(MarkPositionTest, ThePolesAreTheLimit) {
    EXPECT_TRUE(withinPoles({90, 0}));
    EXPECT_TRUE(withinPoles({89, 60}));
    EXPECT_TRUE(withinPoles({-90, 0}));
    EXPECT_FALSE(withinPoles({90, 0.001f}));
    EXPECT_FALSE(withinPoles({-89, -61}));
    EXPECT_FALSE(withinPoles({1e30f, 0}));
}

// Degrees and minutes are added with the sign each carries, so {-71, 19} is about -70.683, not
// -71.317. The longitudes show the half-open range again: 190 becomes -170, and both 180 and -540
// become -180.
TEST(MarkPositionTest, DecimalDegreesAreTheStoredValue) {
    EXPECT_DOUBLE_EQ(decimalDegrees({54.5f, 0}), 54.5);
    EXPECT_DOUBLE_EQ(decimalDegrees({-71, 19}), -71 + 19.0 / 60);
    EXPECT_DOUBLE_EQ(normalisedLongitude(190), -170);
    EXPECT_DOUBLE_EQ(normalisedLongitude(180), -180);
    EXPECT_DOUBLE_EQ(normalisedLongitude(-540), -180);
    EXPECT_DOUBLE_EQ(normalisedLongitude(-179.5), -179.5);
}

// One position with both of its written forms: `card` has minutes to two decimals, `nmea` to four
// with the latitude and the longitude joined by a comma.
struct Text {
    StoredPosition position;
    const char* card;
    const char* nmea;
};

class PositionTextTest : public ::testing::TestWithParam<Text> {};

TEST_P(PositionTextTest, HasFixedWidthsAndTheHemispheres) {
    const StoredPosition& p = GetParam().position;
    EXPECT_EQ(positionText(p), GetParam().card);
    EXPECT_EQ(nmeaLatitude(p.latitude) + "," + nmeaLongitude(p.longitude), GetParam().nmea);
}

// The hemisphere follows the value after rounding to the decimals of each form: -0.001 minutes of
// longitude round to zero on the card and read E, but stay 0.0010 W in the NMEA text. Mixed signs
// are summed before degrees are split off, so {-1, 59} is one minute south, and {-2, 53.4166} is
// -66.5834 minutes, written as 1 degree 06.58 W. A longitude of 180 is stored as -180 and
// therefore reads W.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionTextTest,
    ::testing::Values(
        Text{{{54, 1}, {10, 0}}, "54\u00B0 01.00' N  010\u00B0 00.00' E", "5401.0000,N,01000.0000,E"},
        Text{{{50, 48}, {-2, 53.4166f}}, "50\u00B0 48.00' N  001\u00B0 06.58' W", "5048.0000,N,00106.5834,W"},
        Text{{{-33, -50}, {151, 15}}, "33\u00B0 50.00' S  151\u00B0 15.00' E", "3350.0000,S,15115.0000,E"},
        Text{{{-1, 59}, {-122, -25}}, "00\u00B0 01.00' S  122\u00B0 25.00' W", "0001.0000,S,12225.0000,W"},
        Text{{{0, 0}, {0, -0.001f}}, "00\u00B0 00.00' N  000\u00B0 00.00' E", "0000.0000,N,00000.0010,W"},
        Text{{{90, 0}, {180, 0}}, "90\u00B0 00.00' N  180\u00B0 00.00' W", "9000.0000,N,18000.0000,W"}));

}  // namespace
}  // namespace molvekan::testing

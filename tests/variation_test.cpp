// The variation as the user gives it: degrees with E or W, or signed degrees (west negative);
// anything else is no variation. Magnetic bearings have it taken off and stay in 0 to 360.
#include "course/variation.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

TEST(VariationTest, TakesDegreesWithTheirSideOrTheirSign) {
    const struct {
        const char* text;
        double east;
    } cases[] = {{"3.5W", -3.5},   {"12E", 12},   {"-3.5", -3.5}, {"+2", 2},         {"0", 0},
                 {"0.25w", -0.25}, {"180E", 180}, {"7", 7},       {"12.125", 12.125}};
    for (const auto& c : cases) {
        const auto east = parseVariation(c.text);
        ASSERT_TRUE(east.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*east, c.east) << c.text;
    }
}

TEST(VariationTest, RefusesEverythingElse) {
    for (const char* text : {"", "W", "-", "3.5X", "-3.5W", "3,5W", "3.5 W", " 3", "3.", ".5", "1.2.3", "181", "180.5W",
                             "1e1", "0x10", "3.5WW", "E3"}) {
        EXPECT_FALSE(parseVariation(text).has_value()) << text;
    }
}

TEST(VariationTest, IsWrittenWithItsSide) {
    EXPECT_EQ(variationText(-3.5), "3.5\u00B0 W");
    EXPECT_EQ(variationText(12), "12\u00B0 E");
    EXPECT_EQ(variationText(0), "0\u00B0");
}

TEST(VariationTest, MagneticBearingsTakeTheEastVariationOff) {
    EXPECT_DOUBLE_EQ(magneticBearing(0, -3.5), 3.5);
    EXPECT_DOUBLE_EQ(magneticBearing(358, -3.5), 1.5);
    EXPECT_DOUBLE_EQ(magneticBearing(5, 12), 353);
    EXPECT_DOUBLE_EQ(magneticBearing(180, 180), 0);
}

}  // namespace
}  // namespace molvekan::testing

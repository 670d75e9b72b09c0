// The start line's settings: each value's range with its ends, whole boats only, a signed bias, the
// length found from the fleet and the card's text of how it was found.
#include "course/start_line_settings.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

TEST(StartLineSettingsTest, EachValueIsTakenWithinItsRangeAndRefusedBeyondIt) {
    for (const char* boats : {"1", "20", "500"}) EXPECT_TRUE(parseBoats(boats).has_value()) << boats;
    // A count is bare digits: 20.0 and 1e2 are refused though both equal a whole number in range,
    // and so are a leading plus and a trailing space.
    for (const char* boats : {"0", "501", "2.5", "20.0", "-3", "+3", "", "1e2", "20 "})
        EXPECT_FALSE(parseBoats(boats).has_value()) << boats;
    EXPECT_EQ(parseBoats("20"), 20);

    for (const char* metres : {"0.01", "4.2", "150", "5000", "5000.0"})
        EXPECT_TRUE(parseLineMetres(metres).has_value()) << metres;
    // A leading plus is refused here but taken by parseLineBias, whose values may have either
    // sign.
    for (const char* metres : {"0", "0.0", "5000.01", "-5", "+5", "", "4,2"})
        EXPECT_FALSE(parseLineMetres(metres).has_value()) << metres;

    for (const char* factor : {"0.5", "1.25", "3"}) EXPECT_TRUE(parseLineFactor(factor).has_value()) << factor;
    for (const char* factor : {"0.49", "3.01", "0", "-1.5", ""})
        EXPECT_FALSE(parseLineFactor(factor).has_value()) << factor;

    for (const char* bias : {"-45", "-2.5", "0", "+5", "45"}) EXPECT_TRUE(parseLineBias(bias).has_value()) << bias;
    for (const char* bias : {"-45.01", "46", "5W", "", "- 5"}) EXPECT_FALSE(parseLineBias(bias).has_value()) << bias;
    EXPECT_EQ(parseLineBias("-2.5"), -2.5);

    // The 5000 m limit binds a length given outright, not a fleet's product: 500 boats of 5000 m
    // at factor 3 make 7,500,000 m and still pass.
    EXPECT_TRUE(withinRanges({FleetLine{500, 5000, 3}, -45}));
    EXPECT_TRUE(withinRanges({0.01, 45}));
    // Each refused case breaks a single value and keeps the other in range, so a missing check
    // cannot hide behind another.
    EXPECT_FALSE(withinRanges({FleetLine{0, 4.2, 1.5}, 0}));
    EXPECT_FALSE(withinRanges({FleetLine{20, 4.2, 0.25}, 0}));
    EXPECT_FALSE(withinRanges({0.0, 0}));
    EXPECT_FALSE(withinRanges({150.0, -45.5}));
}

TEST(StartLineSettingsTest, TheFleetGivesBoatsTimesBoatLengthTimesFactor) {
    const StartLineSettings fleet{FleetLine{20, 4.2, 1.5}, 0};
    // 4.2 has no exact binary form, so the product needs a tolerance; the given 150 below is
    // compared exactly.
    EXPECT_NEAR(fleet.metres(), 126, 1e-9);
    EXPECT_EQ(fleetLengthText(fleet), "20 Boote \u00D7 4.2 m \u00D7 1.5");
    EXPECT_EQ(fleetLengthText({FleetLine{1, 12.5, 3}, 0}), "1 Boot \u00D7 12.5 m \u00D7 3");
    const StartLineSettings given{150.0, -5};
    EXPECT_EQ(given.metres(), 150);
    EXPECT_EQ(fleetLengthText(given), "");
}

}  // namespace
}  // namespace molvekan::testing

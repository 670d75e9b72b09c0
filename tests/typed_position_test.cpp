// Positions typed on a command line: degrees and minutes with letters, with or without the degree
// sign and minute mark, either case; signed decimal degrees; and what is no position, each with
// its reason.
#include "course/typed_position.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

TEST(TypedPositionTest, ReadsEveryFormInEveryHemisphere) {
    // Expected values are signed degrees, south and west negative: 33 50 s is -(33 + 50/60), about
    // -33.83. The sign has to come from the letter, since 0 00.5 S has no degrees to carry it.
    // Both limits are inclusive, and 180 0 W stays -180.
    const struct {
        const char* text;
        double latitude;
        double longitude;
    } cases[] = {
        {"54 01.02 N 010 00.10 E", 54 + 1.02 / 60, 10 + 0.1 / 60},
        {"54\u00B001.02'N 10\u00B000.10'E", 54 + 1.02 / 60, 10 + 0.1 / 60},
        {"54\u00B0 1.02' n, 10\u00B0 0.1' e", 54 + 1.02 / 60, 10 + 0.1 / 60},
        {"  33 50 s 151 15.5 E ", -(33 + 50.0 / 60), 151 + 15.5 / 60},
        {"50\u00B048N 1\u00B05W", 50.8, -(1 + 5.0 / 60)},
        {"0 00.5 S 179 59.99 w", -(0.5 / 60), -(179 + 59.99 / 60)},
        {"90 0 N 180 0 W", 90, -180},
        {"54.017, 10.0017", 54.017, 10.0017},
        {"-33.8 151.2", -33.8, 151.2},
        {"-33.8,151.2", -33.8, 151.2},
        {"+0.5   -179.75", 0.5, -179.75},
    };
    for (const auto& c : cases) {
        const PositionReading reading = readTypedPosition(c.text);
        // Stops the test at a refused text, because the lines below dereference the optional,
        // which is undefined when it is empty.
        ASSERT_TRUE(reading.position.has_value()) << c.text << ": " << reading.problem;
        // The minutes are divided by 60, so the comparison allows for rounding in the last places.
        EXPECT_DOUBLE_EQ(reading.position->latitude, c.latitude) << c.text;
        EXPECT_DOUBLE_EQ(reading.position->longitude, c.longitude) << c.text;
        EXPECT_EQ(reading.problem, "") << c.text;
    }
}

TEST(TypedPositionTest, SaysWhyATextIsNoPosition) {
    // The shared answer to text that fits neither form; values out of range in a readable form get
    // their own reason.
    const std::string forms = "is no position: give it as 54 01.02 N 010 00.10 E or as 54.017, 10.0017";
    // 90 00.01 S has degrees and minutes that are each in range, but together they pass 90, so the
    // limit applies to the sum. Minutes of three digits and an exponent such as 1e1 count as
    // unreadable, not as out of range.
    const struct {
        const char* text;
        std::string problem;
    } cases[] = {
        {"54 60.00 N 010 00.10 E", "has minutes of 60 or more"},
        {"54 01.02 N 010 61 E", "has minutes of 60 or more"},
        {"91 00 N 010 00 E", "lies beyond 90\u00B0 of latitude"},
        {"90 00.01 S 010 00 E", "lies beyond 90\u00B0 of latitude"},
        {"54 00 N 180 00.01 E", "lies beyond 180\u00B0 of longitude"},
        {"-90.5, 10", "lies beyond 90\u00B0 of latitude"},
        {"54, 181", "lies beyond 180\u00B0 of longitude"},
        {"", forms},
        {"54.017", forms},
        {"54,017 10,0017", forms},
        {"54 01.02 E 010 00.10 N", forms},
        {"54 01.02 N", forms},
        {"54 01.02 N 010 00.10 E x", forms},
        {"5401.02 N 010 00.10 E", forms},
        {"54 001.02 N 010 00.10 E", forms},
        {"54 01. N 010 00.10 E", forms},
        {"1e1, 10", forms},
        {"54 01.02 N 010 00.10 E, 3", forms},
    };
    for (const auto& c : cases) {
        const PositionReading reading = readTypedPosition(c.text);
        // Nothing is dereferenced here, so a failing row need not stop the rows after it.
        EXPECT_FALSE(reading.position.has_value()) << c.text;
        EXPECT_EQ(reading.problem, c.problem) << c.text;
    }
}

}  // namespace
}  // namespace molvekan::testing

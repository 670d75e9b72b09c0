// The start line of a recorded pass as the page keeps it, five numbers: the settings come back as
// they went, and numbers that no settings in their ranges give (a page's storage may hold anything)
// come back as no line.
#include "course/recorded_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace molvekan::testing {
namespace {

TEST(RecordedPassTest, AStartLineComesBackFromItsFiveNumbers) {
    const std::optional<StartLineSettings> lines[] = {
        StartLineSettings{FleetLine{20, 4.2, 1.5}, 5},
        StartLineSettings{FleetLine{500, 5000, 3}, -45},
        StartLineSettings{150.0, -2.5},
        StartLineSettings{0.01, 45},
    };
    for (const auto& line : lines) {
        const auto back = lineFromNumbers(lineNumbers(line));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->bias, line->bias);
        EXPECT_EQ(back->metres(), line->metres());
        EXPECT_EQ(fleetLengthText(*back), fleetLengthText(*line));
    }
    EXPECT_EQ(lineNumbers(std::nullopt), (std::array<double, 5>{}));
    EXPECT_FALSE(lineFromNumbers({}));
}

TEST(RecordedPassTest, NumbersOutOfTheirRangesAreNoLine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::array<double, 5> numbers[] = {
        {20.5, 4.2, 1.5, 0, 0}, {501, 4.2, 1.5, 0, 0}, {-3, 4.2, 1.5, 0, 0}, {1e300, 4.2, 1.5, 0, 0},
        {nan, 4.2, 1.5, 0, 0},  {20, 0, 1.5, 0, 0},    {20, 4.2, 3.5, 0, 0}, {20, 4.2, 1.5, 0, 46},
        {0, 0, 0, 5001, 0},     {0, 0, 0, -150, 0},    {0, 0, 0, nan, 0},    {0, 0, 0, 150, nan},
    };
    for (const auto& n : numbers) EXPECT_FALSE(lineFromNumbers(n)) << n[0] << " " << n[3] << " " << n[4];
}

}  // namespace
}  // namespace molvekan::testing

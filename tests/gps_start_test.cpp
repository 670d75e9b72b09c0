// The start entries typed from a mean fix: whole degrees and minutes to four decimals, carried
// into the next degree, both negative south and west (with "-0" degrees), and the card's note.
#include "course/gps_start.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

using Entries = std::array<std::string, 4>;

TEST(GpsStartTest, TypesDegreesAndMinutesAsTheFormTakesThem) {
    const struct {
        GpsFix position;
        Entries entries;
    } cases[] = {
        {{54 + 1.02 / 60, 10 + 0.1 / 60}, {"54", "1.02", "10", "0.1"}},
        {{54 + 1.023449 / 60, 10 + 0.000049 / 60}, {"54", "1.0234", "10", "0"}},
        {{50.8, -(1 + 5.0 / 60)}, {"50", "48", "-1", "-5"}},
        {{-(33 + 50.5 / 60), 151.25}, {"-33", "-50.5", "151", "15"}},
        {{-0.5, -(0 + 0.00005 / 60)}, {"-0", "-30", "-0", "-0.0001"}},
        {{-1e-12, 0}, {"-0", "0", "0", "0"}},
        {{53 + 59.99996 / 60, -(9 + 59.99996 / 60)}, {"54", "0", "-10", "0"}},
        {{89.99999999, 179.99999999}, {"90", "0", "180", "0"}},
        {{12 + 59.99994 / 60, -(179 + 59.99994 / 60)}, {"12", "59.9999", "-179", "-59.9999"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(startEntriesOf(c.position), c.entries) << c.position.latitude << " " << c.position.longitude;
    }
}

TEST(GpsStartTest, TheCardNotesTheFixesAndTheirScatter) {
    EXPECT_EQ(gpsStartNote({{}, 10, 2.4}), "Start aus GPS: 10 Fixe, 95 % innerhalb 3 m");
    EXPECT_EQ(gpsStartNote({{}, 1, 0}), "Start aus GPS: 1 Fix, 95 % innerhalb 0 m");
}

}  // namespace
}  // namespace molvekan::testing

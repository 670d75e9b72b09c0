// The marks turned into waypoints from the texts the form shows: degrees plus the shown minutes,
// longitudes brought into -180..180, and the marks that are no position named with the reason.
#include <gtest/gtest.h>

#include "calculator/mark_waypoints.h"

namespace molvekan::testing {
namespace {

// The templates of the entry row (0) and of the result rows, as the form writes them.
constexpr MarkTemplates kStart{"  ##", "  ##.##", "  ###", "  ##.##"};
constexpr MarkTemplates kComputed{" ##", " ###.##", " ###", " ###.##"};

// The first worked example: start 54 0; 10 0, course 0, one sea mile.
MarkTable firstExample() {
    return {{{54, 0, 10, 0}, {54, 1.0f, 10, 0}, {54, 0.75f, 9, 59.26f}, {54, 0.25f, 9, 59.26f}}};
}

TEST(MarkWaypointsTest, TheFourMarksComeInOrderWithTheirNamesFromTheForm) {
    const MarkWaypoints marks = markWaypoints(firstExample(), kStart, kComputed);
    ASSERT_TRUE(marks.usable()) << marks.problem;
    ASSERT_EQ(marks.waypoints.size(), 4u);
    const char* const names[] = {"START", "MARK1", "MARK2", "MARK3"};
    const char* const descriptions[] = {"START (0)", "Bahnmarke (1)", "Bahnmarke (2)", "Bahnmarke (3)"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(marks.waypoints[i].name, names[i]);
        EXPECT_EQ(marks.waypoints[i].description, descriptions[i]);
        EXPECT_FALSE(marks.waypoints[i].symbol.empty());
    }
    EXPECT_EQ(marks.waypoints[0].latitudeMicrodegrees, 54000000);
    EXPECT_EQ(marks.waypoints[2].latitudeMicrodegrees, 54012500);
    EXPECT_EQ(marks.waypoints[2].longitudeMicrodegrees, 9987667) << "9 deg 59.26 min";
}

struct ShownPosition {
    const char* what;
    std::size_t mark;
    MarkPosition position;
    std::int32_t latitude;  // millionths of a degree
    std::int32_t longitude;
};

class ShownPositionTest : public ::testing::TestWithParam<ShownPosition> {};

TEST_P(ShownPositionTest, IsTheShownDegreesPlusTheShownMinutes) {
    MarkTable table = firstExample();
    table[GetParam().mark] = GetParam().position;
    const MarkWaypoints marks = markWaypoints(table, kStart, kComputed);
    ASSERT_TRUE(marks.usable()) << marks.problem;
    EXPECT_EQ(marks.waypoints[GetParam().mark].latitudeMicrodegrees, GetParam().latitude);
    EXPECT_EQ(marks.waypoints[GetParam().mark].longitudeMicrodegrees, GetParam().longitude);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ShownPositionTest,
    ::testing::Values(
        ShownPosition{"west of the prime meridian: -1 deg and 59.26 min", 2, {54, 0, -1, 59.26f}, 54000000, -12333},
        ShownPosition{"south: -5 deg and 30.00 min", 1, {-5, 30, 0, 0}, -4500000, 0},
        ShownPosition{
            "minutes shown to the hundredth, not as stored", 1, {54, 0.125f, 10, 59.996f}, 54002167, 11000000},
        ShownPosition{"start degrees as the echo rounds them", 0, {54.5f, 0, 10, 0}, 55000000, 10000000},
        ShownPosition{"start minutes of 60 or more", 0, {54, 75, 10, 0}, 55250000, 10000000},
        ShownPosition{"the pole itself", 1, {90, 0, 10, 0}, 90000000, 10000000},
        ShownPosition{"minutes rounded up to the pole", 1, {89, 59.999f, 10, 0}, 90000000, 10000000},
        ShownPosition{"east of 180 comes out west", 1, {0, 0, 190, 0}, 0, -170000000},
        ShownPosition{"180 itself is -180", 1, {0, 0, 180, 0}, 0, -180000000},
        ShownPosition{"just short of 180 stays", 1, {0, 0, 179, 59.99f}, 0, 179999833},
        ShownPosition{"one and a half turns", 1, {0, 0, 540, 0.3f}, 0, -179995000},
        ShownPosition{"the widest the form shows, almost three turns", 3, {0, 0, 999, 999.99f}, 0, -64333500}));

struct NoPosition {
    const char* what;
    std::size_t mark;
    MarkPosition position;
    const char* problem;
};

class NoPositionTest : public ::testing::TestWithParam<NoPosition> {};

TEST_P(NoPositionTest, GivesNoWaypointsAndNamesTheMark) {
    MarkTable table = firstExample();
    table[GetParam().mark] = GetParam().position;
    const MarkWaypoints marks = markWaypoints(table, kStart, kComputed);
    EXPECT_EQ(marks.problem, GetParam().problem);
    EXPECT_TRUE(marks.waypoints.empty());
}

INSTANTIATE_TEST_SUITE_P(Problems, NoPositionTest,
                         ::testing::Values(NoPosition{"beyond the north pole",
                                                      1,
                                                      {90, 0.01f, 10, 0},
                                                      "MARK1 lies at latitude 90 deg 0.01 min, beyond 90 degrees"},
                                           NoPosition{"minutes that carry beyond the pole",
                                                      2,
                                                      {89, 120, 10, 0},
                                                      "MARK2 lies at latitude 89 deg 120.00 min, beyond 90 degrees"},
                                           NoPosition{"three-digit start degrees",
                                                      0,
                                                      {100, 0, 10, 0},
                                                      "START shows its latitude degrees as %100, not a position"},
                                           NoPosition{"south of the pole, with no room for the minus",
                                                      3,
                                                      {-90, 0, 10, 0},
                                                      "MARK3 shows its latitude degrees as %-90, not a position"},
                                           NoPosition{"four-digit longitude degrees",
                                                      1,
                                                      {54, 0, 1000, 0},
                                                      "MARK1 shows its longitude degrees as %1000, not a position"},
                                           NoPosition{
                                               "minutes in the exponent form",
                                               2,
                                               {54, 0, 10, 1e10f},
                                               "MARK2 shows its longitude minutes as % 10.00E+09, not a position"}));

TEST(MarkWaypointsTest, TheFirstMarkThatIsNoPositionIsTheOneNamed) {
    MarkTable table = firstExample();
    table[3] = {54, 0, 1000, 0};
    table[1] = {95, 0, 10, 0};
    EXPECT_EQ(markWaypoints(table, kStart, kComputed).problem,
              "MARK1 lies at latitude 95 deg 0.00 min, beyond 90 degrees");
}

}  // namespace
}  // namespace molvekan::testing

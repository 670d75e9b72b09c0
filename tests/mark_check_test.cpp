// The check of a laid mark: the line with the distance, the way to move it true and magnetic, the
// verdict judged on the metres shown (the tolerance inclusive), both positions; the mark found by
// its name or as the nearest, the start line's pin among them.
#include "course/mark_check.h"

#include <gtest/gtest.h>

#include "course/geodesic.h"

namespace molvekan::testing {
namespace {

// The Solent course of a run with start 50 48 -1 -5, course 225, 1 sm, and a line of 150 m.
CourseMarks solent() {
    return withStartLine(courseMarks({{{{50, 48}, {-1, -5}},
                                       {{50, 47.2929f}, {-2, 53.8818f}},
                                       {{50, 47.1}, {-2, 53.9}},
                                       {{50, 47.5}, {-2, 54}}}},
                                     225, 1),
                         {150.0, 0});
}

GpsFix from(const CheckedMark& mark, double bearing, double metres) {
    const GeodesicPoint point = geodesicDirect(decimalDegrees(mark.position.latitude),
                                               decimalDegrees(mark.position.longitude), bearing, metres);
    return {point.latitude, point.longitude};
}

TEST(MarkCheckTest, SaysHowFarAndWhichWayToMoveTheMark) {
    const std::vector<CheckedMark> marks = checkableMarks(solent());
    const GpsFix at = from(marks[1], 85, 23.3);
    MarkCheck check{&marks[1], at, kDefaultTolerance, std::nullopt, ""};
    const std::string line = markCheckLine(check);
    EXPECT_EQ(line.substr(0, line.find(" (Soll")),
              "MARK1 liegt 23 m in 085\u00B0 vom Soll: 23 m nach 265\u00B0 (rw) versetzen, au\u00DFerhalb 20 m");
    EXPECT_EQ(line.substr(line.find(" (Soll")),
              " (Soll 50\u00B0 47.29' N  001\u00B0 06.12' W, Ist 50\u00B0 47.29' N  001\u00B0 06.10' W)");
    check.variationEast = -3.5;
    check.toleranceMetres = 25;
    check.measured = "aus 10 Fixen, 95 % innerhalb 3 m";
    EXPECT_EQ(
        markCheckLine(check),
        "MARK1 liegt 23 m in 085\u00B0 vom Soll: 23 m nach 265\u00B0 (rw), 269\u00B0 (mw) versetzen, innerhalb 25 m "
        "(Soll 50\u00B0 47.29' N  001\u00B0 06.12' W, Ist 50\u00B0 47.29' N  001\u00B0 06.10' W aus 10 Fixen, 95 % "
        "innerhalb 3 m)");
}

TEST(MarkCheckTest, TheToleranceIsJudgedOnTheMetresShownAndHoldsItsOwnLength) {
    const std::vector<CheckedMark> marks = checkableMarks(solent());
    const struct {
        double metres;
        double tolerance;
        const char* verdict;
    } cases[] = {{20.4, 20, "innerhalb 20 m"},  {20.6, 20, "au\u00DFerhalb 20 m"}, {2.6, 2.5, "au\u00DFerhalb 2.5 m"},
                 {2.4, 2.5, "innerhalb 2.5 m"}, {0.4, 0, "innerhalb 0 m"},         {150, 100, "au\u00DFerhalb 100 m"}};
    for (const auto& c : cases) {
        const std::string line = markCheckLine({&marks[2], from(marks[2], 300, c.metres), c.tolerance, {}, ""});
        EXPECT_NE(line.find(std::string(", ") + c.verdict + " (Soll"), std::string::npos) << line;
    }
}

TEST(MarkCheckTest, AMarkWhereItBelongsNeedsNoMove) {
    const std::vector<CheckedMark> marks = checkableMarks(solent());
    const std::string line = markCheckLine({&marks[0], from(marks[0], 10, 0.3), 20, -3.5, ""});
    EXPECT_EQ(line.substr(0, line.find(" (Soll")), "START liegt 0 m vom Soll, innerhalb 20 m");
}

TEST(MarkCheckTest, FindsTheMarkByNameOrAsTheNearest) {
    const std::vector<CheckedMark> marks = checkableMarks(solent());
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[4].name, "PIN");
    EXPECT_EQ(markNamed(marks, "mark2"), 2u);
    EXPECT_EQ(markNamed(marks, "Pin"), 4u);
    EXPECT_EQ(markNamed(marks, "MARK4"), std::nullopt);
    EXPECT_EQ(markNamed(marks, "MARK"), std::nullopt);
    for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(nearestMark(marks, from(marks[i], 200, 40)), i);
    EXPECT_EQ(
        checkableMarks(courseMarks({{{{0, 0}, {0, 0}}, {{0, 1}, {0, 0}}, {{0, 1}, {0, 0}}, {{0, 1}, {0, 0}}}}, 0, 1))
            .size(),
        4u);
}

TEST(MarkCheckTest, TolerancesArePlainMetres) {
    EXPECT_EQ(parseTolerance("20"), 20);
    EXPECT_EQ(parseTolerance("2.5"), 2.5);
    EXPECT_EQ(parseTolerance("0"), 0);
    for (const char* text : {"", "-1", "+5", "5m", "1e2", "2,5", ".5"}) EXPECT_FALSE(parseTolerance(text)) << text;
}

}  // namespace
}  // namespace molvekan::testing

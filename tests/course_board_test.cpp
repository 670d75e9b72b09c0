// The course board decided on the entries as typed, in exact decimals: the turn the shorter way
// round with its sign for the turns a race officer meets (across north and south, courses as
// entered beyond 360, no sign under half a degree, exactly 180 degrees to starboard), and the
// length's sign, which no two different lengths share with equal ones however close they are.
#include "calculator/course_board.h"

#include <gtest/gtest.h>

#include "calculator/course_relay.h"

namespace molvekan::testing {
namespace {

ExactDecimal exact(const char* text) {
    const auto number = typedNumber(text);
    EXPECT_TRUE(number.has_value()) << text;
    return number ? number->exact : ExactDecimal{};
}

CourseBoard boardOf(const char* oldCourse, const char* newCourse, const char* oldLength = "1",
                    const char* newLength = "1") {
    return courseBoard(exact(oldCourse), exact(newCourse), exact(oldLength), exact(newLength));
}

struct TurnCase {
    const char* oldCourse;
    const char* newCourse;
    double degrees;
    TurnSign sign;
};

class CourseBoardTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CourseBoardTurnTest, TurnsTheShorterWayRound) {
    const TurnCase& c = GetParam();
    const CourseBoard board = boardOf(c.oldCourse, c.newCourse);
    EXPECT_EQ(board.turnDegrees, c.degrees) << c.oldCourse << " to " << c.newCourse;
    EXPECT_EQ(board.turn, c.sign) << c.oldCourse << " to " << c.newCourse;
    EXPECT_EQ(board.bothWaysEqual, c.degrees == 180);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, CourseBoardTurnTest,
    ::testing::Values(
        TurnCase{"0", "20", 20, TurnSign::Starboard}, TurnCase{"0", "340", 20, TurnSign::Port},
        TurnCase{"350", "10", 20, TurnSign::Starboard}, TurnCase{"10", "350", 20, TurnSign::Port},
        TurnCase{"225", "180", 45, TurnSign::Port}, TurnCase{"170", "190", 20, TurnSign::Starboard},
        TurnCase{"0", "0.25", 0.25, TurnSign::None}, TurnCase{"0", "-0.25", 0.25, TurnSign::None},
        TurnCase{"0", "0.5", 0.5, TurnSign::Starboard}, TurnCase{"0", "-0.5", 0.5, TurnSign::Port},
        TurnCase{"90", "270", 180, TurnSign::Starboard}, TurnCase{"270", "90", 180, TurnSign::Starboard},
        TurnCase{"720", "20", 20, TurnSign::Starboard}, TurnCase{"-10", "375", 25, TurnSign::Starboard},
        TurnCase{"0", "360", 0, TurnSign::None},
        // One-decimal courses, whose binary values are off by their last bits.
        TurnCase{"18.3", "198.3", 180, TurnSign::Starboard}, TurnCase{"198.3", "18.3", 180, TurnSign::Starboard},
        TurnCase{"0.3", "180.3", 180, TurnSign::Starboard}, TurnCase{"359.9", "179.9", 180, TurnSign::Starboard},
        TurnCase{"0.2", "0.7", 0.5, TurnSign::Starboard}, TurnCase{"0.7", "0.2", 0.5, TurnSign::Port},
        TurnCase{"359.8", "0.3", 0.5, TurnSign::Starboard}, TurnCase{"10.1", "10.59", 0.49, TurnSign::None}));

struct LengthCase {
    const char* oldLength;
    const char* newLength;
    LengthSign sign;
};

class CourseBoardLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Equal means equal: no tolerance makes a longer or shorter leg equal, nor one typed otherwise
// ("1.000", "&H1") unequal.
TEST_P(CourseBoardLengthTest, SignsTheLengthOnItsExactValue) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(boardOf("0", "0", c.oldLength, c.newLength).length, c.sign) << c.oldLength << " to " << c.newLength;
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CourseBoardLengthTest,
    ::testing::Values(LengthCase{"0.8", "1", LengthSign::Longer}, LengthCase{"1", "0.8", LengthSign::Shorter},
                      LengthCase{"1", "1", LengthSign::None}, LengthCase{"1", "1.000", LengthSign::None},
                      LengthCase{"1", "&H1", LengthSign::None}, LengthCase{"0.8", ".80", LengthSign::None},
                      LengthCase{"1", "1.005", LengthSign::Longer}, LengthCase{"1.005", "1", LengthSign::Shorter},
                      LengthCase{"1", "1.0000001", LengthSign::Longer},
                      LengthCase{"1", "1.00000000000000001", LengthSign::Longer},
                      LengthCase{"1", "0.99999999999999999", LengthSign::Shorter},
                      LengthCase{"2.5", "2.50000000000000001", LengthSign::Longer}));

TEST(CourseBoardTest, WritesTheLengthsItComparedAsTheCardWritesNumbers) {
    const CourseBoard board = boardOf("0", "0", "-1.50", "1.00000000000000001");
    EXPECT_EQ(board.oldLength, "\u22121.5");
    EXPECT_EQ(board.newLength, "1.00000000000000001");
}

}  // namespace
}  // namespace molvekan::testing

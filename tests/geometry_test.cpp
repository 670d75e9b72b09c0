// The course geometry: the worked examples, the edge cases of odd entries, and the faults
// raised at the operation that causes them.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/console_fixture.h"
#include "calculator/geometry.h"
#include "console/single_arithmetic.h"

namespace molvekan::testing {
namespace {

struct Position {
    double latitudeDegrees, latitudeMinutes, longitudeDegrees, longitudeMinutes;
};

std::string twoDecimals(const MarkPosition& m) {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f %.2f; %.0f %.2f", static_cast<double>(m.latitudeDegrees),
                  static_cast<double>(m.latitudeMinutes), static_cast<double>(m.longitudeDegrees),
                  static_cast<double>(m.longitudeMinutes));
    return text;
}

class GeometryTest : public ConsoleTest {
protected:
    MarkTable computeAll(Position start, Single course, Single length) {
        MarkTable marks{};
        marks[0] = {static_cast<Single>(start.latitudeDegrees), static_cast<Single>(start.latitudeMinutes),
                    static_cast<Single>(start.longitudeDegrees), static_cast<Single>(start.longitudeMinutes)};
        const CourseInput input{course, length};
        for (int leg = 1; leg <= 3; ++leg) {
            const LegLatitudes latitudes = computeLatitude(math, marks, input, leg);
            computeLongitude(math, marks, input, leg, latitudes);
        }
        return marks;
    }

    SingleArithmetic math{console};
};

struct WorkedExample {
    Position start;
    float course;
    float length;
    const char* mark1;
    const char* mark2;
    const char* mark3;
};

class WorkedExampleTest : public GeometryTest, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExampleTest, GivesTheThreeMarks) {
    const WorkedExample& e = GetParam();
    const MarkTable marks = computeAll(e.start, e.course, e.length);
    EXPECT_EQ(twoDecimals(marks[1]), e.mark1);
    EXPECT_EQ(twoDecimals(marks[2]), e.mark2);
    EXPECT_EQ(twoDecimals(marks[3]), e.mark3);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExampleTest,
    ::testing::Values(
        WorkedExample{{54, 0, 10, 0}, 0, 1, "54 1.00; 10 0.00", "54 0.75; 9 59.26", "54 0.25; 9 59.26"},
        WorkedExample{{54, 0, 10, 0}, 90, 1, "54 0.00; 10 1.70", "54 0.43; 10 1.28", "54 0.43; 10 0.43"},
        WorkedExample{{54, 30, 10, 45}, 225, 0.8f, "54 29.43; 10 44.03", "54 29.33; 10 44.69", "54 29.61; 10 45.18"},
        // A leg length of 0 leaves every mark on the start, its degrees split off whole.
        WorkedExample{{54.5, 0, 10, 0}, 45, 0, "54 30.00; 10 0.00", "54 30.00; 10 0.00", "54 30.00; 10 0.00"},
        // Minutes of 60 or more are carried into the degrees.
        WorkedExample{{54, 75, 10, 0}, 0, 1, "55 16.00; 10 0.00", "55 15.75; 9 59.24", "55 15.25; 9 59.24"},
        // West over the prime meridian: degrees of -1 and minutes just under 60.
        WorkedExample{{54, 0, 0, 0.3}, 270, 1, "54 0.00; -1 58.60", "53 59.57; -1 59.02", "53 59.57; -1 59.87"}));

TEST_F(GeometryTest, CourseZeroPutsMarkOneDueNorthAndMarkThreeDueSouthOfMarkTwo) {
    const MarkTable marks = computeAll({54, 0, 10, 0}, 0, 2);
    EXPECT_EQ(marks[1].longitudeMinutes, 0.0f);
    EXPECT_EQ(marks[1].latitudeMinutes, 2.0f);
    EXPECT_EQ(marks[3].longitudeDegrees, marks[2].longitudeDegrees);
    EXPECT_NEAR(marks[3].longitudeMinutes, marks[2].longitudeMinutes, 1e-4);
    EXPECT_NEAR(marks[2].latitudeMinutes - marks[3].latitudeMinutes, 1.0, 1e-4);
}

TEST_F(GeometryTest, Course360AndCourseZeroGiveTheSameMarks) {
    const MarkTable north = computeAll({54, 0, 10, 0}, 0, 1);
    const MarkTable round = computeAll({54, 0, 10, 0}, 360, 1);
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(twoDecimals(north[static_cast<std::size_t>(m)]), twoDecimals(round[static_cast<std::size_t>(m)]));
}

TEST_F(GeometryTest, LegTwoStartsFromTheSplitValuesOfMarkOne) {
    MarkTable marks{};
    marks[0] = {54, 0, 10, 0};
    const CourseInput input{0, 1};
    computeLongitude(math, marks, input, 1, computeLatitude(math, marks, input, 1));
    marks[1].latitudeMinutes += 10;  // what leg 2 reads is what the table holds
    const LegLatitudes second = computeLatitude(math, marks, input, 2);
    EXPECT_EQ(second.start, 54.0f * 60 + 11);
}

TEST_F(GeometryTest, AnEnormousStartLatitudeOverflowsAtTheFirstStep) {
    MarkTable marks{};
    marks[0] = {1e38f, 0, 10, 0};
    EXPECT_EQ(exitStatusOf([&] { computeLatitude(math, marks, CourseInput{0, 1}, 1); }), 6);
    EXPECT_EQ(marks[1].latitudeDegrees, 0.0f) << "nothing of mark 1 is stored";
    EXPECT_NE(platform.standardOutput.find("Overflow in module MOLVEKAN"), std::string::npos);
}

TEST_F(GeometryTest, AnAngleBeyondTwoToTheThirtyFirstIsAnIllegalFunctionCall) {
    MarkTable marks{};
    marks[0] = {54, 0, 10, 0};
    EXPECT_EQ(exitStatusOf([&] { computeLatitude(math, marks, CourseInput{2e11f, 1}, 1); }), 5);
}

TEST_F(GeometryTest, AHugeMeanLatitudeFailsOnlyInTheLongitudeStep) {
    MarkTable marks{};
    marks[0] = {54, 0, 10, 0};
    const CourseInput input{90, 1e31f};
    const LegLatitudes latitudes = computeLatitude(math, marks, input, 1);
    EXPECT_LT(marks[1].latitudeDegrees, -1e18f);
    EXPECT_EQ(exitStatusOf([&] { computeLongitude(math, marks, input, 1, latitudes); }), 5);
}

}  // namespace
}  // namespace molvekan::testing

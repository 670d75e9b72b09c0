// The course geometry: the worked examples, the edge cases of odd entries, and the faults
// raised at the operation that causes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

#include "calculator/geometry.h"
#include "numbers/single_arithmetic.h"
#include "tests/support/console_fixture.h"
#include "tests/support/param_name.h"
#include "tests/support/raised_error.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

// Runs the latitude and longitude steps for the three legs and compares the marks they leave in
// the table. Each leg starts from the mark the one before has stored, and its longitude step needs
// the latitudes its latitude step returned, so the calls must come in that order. Worked examples
// are compared as text with two decimals; the remaining tests look at single values or at the
// number of the error raised, where 5 is an illegal function call and 6 an overflow.
struct Position {
    double latitudeDegrees, latitudeMinutes, longitudeDegrees, longitudeMinutes;
};

// Degrees whole and minutes to two places, as the form shows them.
std::string twoDecimals(const MarkPosition& m) {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f %.2f; %.0f %.2f", static_cast<double>(m.latitudeDegrees),
                  static_cast<double>(m.latitudeMinutes), static_cast<double>(m.longitudeDegrees),
                  static_cast<double>(m.longitudeMinutes));
    return text;
}

// Builds the same layout from the expected strings, so both sides compare as plain text and a
// difference shows all four values.
std::string twoDecimals(const MarkText& m) {
    return std::string(m.latitudeDegrees) + " " + m.latitudeMinutes + "; " + m.longitudeDegrees + " " +
           m.longitudeMinutes;
}

// Reads the decimal text straight into a single, so it is rounded once; passing through the
// doubles of Position afterwards does not change it.
Single entry(const char* typed) { return std::strtof(typed, nullptr); }

class GeometryTest : public ::testing::Test {
protected:
    MarkTable computeAll(Position start, Single course, Single length) {
        MarkTable marks{};
        marks[0] = {static_cast<Single>(start.latitudeDegrees), static_cast<Single>(start.latitudeMinutes),
                    static_cast<Single>(start.longitudeDegrees), static_cast<Single>(start.longitudeMinutes)};
        const CourseInput input{course, length};
        // Must run upwards from 1: leg 2 reads what leg 1 wrote, and leg 3 what leg 2 wrote.
        for (int leg = 1; leg <= 3; ++leg) {
            const LegLatitudes latitudes = computeLatitude(math, marks, input, leg);
            computeLongitude(math, marks, input, leg, latitudes);
        }
        return marks;
    }

    MarkTable computeAll(const WorkedExample& e) {
        const auto& in = e.entries;
        return computeAll({entry(in[0]), entry(in[1]), entry(in[2]), entry(in[3])}, entry(in[4]), entry(in[5]));
    }

    SingleArithmetic math;
};

class WorkedExampleTest : public GeometryTest, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExampleTest, GivesTheThreeMarks) {
    const MarkTable marks = computeAll(GetParam());
    // Entry 0 of the table is the start, while the expected marks begin with mark 1, hence the
    // shift by one.
    for (std::size_t m = 1; m <= 3; ++m) EXPECT_EQ(twoDecimals(marks[m]), twoDecimals(GetParam().marks[m - 1])) << m;
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTest, ::testing::ValuesIn(kWorkedExamples), ParamName{});

// Odd entries, in the form of the worked examples.
constexpr std::array<WorkedExample, 3> kOddEntries{{
    // A leg length of 0 leaves every mark on the start, its degrees split off whole.
    {"LegLengthZero",
     {"54.5", "0", "10", "0", "45", "0"},
     {{{"54", "30.00", "10", "0.00"}, {"54", "30.00", "10", "0.00"}, {"54", "30.00", "10", "0.00"}}}},
    // Minutes of 60 or more are carried into the degrees.
    {"MinutesOfSixtyOrMore",
     {"54", "75", "10", "0", "0", "1"},
     {{{"55", "16.00", "10", "0.00"}, {"55", "15.75", "9", "59.24"}, {"55", "15.25", "9", "59.24"}}}},
    // West over the prime meridian: degrees of -1 and minutes just under 60.
    {"WestOverThePrimeMeridian",
     {"54", "0", "0", "0.3", "270", "1"},
     {{{"54", "0.00", "-1", "58.60"}, {"53", "59.57", "-1", "59.02"}, {"53", "59.57", "-1", "59.87"}}}},
}};

// Runs the same test on the odd entries. Going west from 0.3' at 54° north, one mile covers 1 /
// cos 54° = 1.70 minutes of longitude and ends at -1.40'. The degrees are rounded down to -1 and
// the minutes stay positive: -60 + 58.60 = -1.40.
INSTANTIATE_TEST_SUITE_P(OddEntries, WorkedExampleTest, ::testing::ValuesIn(kOddEntries), ParamName{});

TEST_F(GeometryTest, CourseZeroPutsMarkOneDueNorthAndMarkThreeDueSouthOfMarkTwo) {
    const MarkTable marks = computeAll({54, 0, 10, 0}, 0, 2);
    EXPECT_EQ(marks[1].longitudeMinutes, 0.0f);
    // One mile is one minute of latitude, so a leg of 2 due north adds exactly 2 minutes.
    EXPECT_EQ(marks[1].latitudeMinutes, 2.0f);
    EXPECT_EQ(marks[3].longitudeDegrees, marks[2].longitudeDegrees);
    EXPECT_NEAR(marks[3].longitudeMinutes, marks[2].longitudeMinutes, 1e-4);
    // Leg 3 is half as long as the length entered: 1 minute south for a length of 2.
    EXPECT_NEAR(marks[2].latitudeMinutes - marks[3].latitudeMinutes, 1.0, 1e-4);
}

TEST_F(GeometryTest, Course360AndCourseZeroGiveTheSameMarks) {
    const MarkTable north = computeAll({54, 0, 10, 0}, 0, 1);
    // Compared as the form shows them, since the sine of a full turn in single precision need not
    // be exactly 0.
    const MarkTable round = computeAll({54, 0, 10, 0}, 360, 1);
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(twoDecimals(north[static_cast<std::size_t>(m)]), twoDecimals(round[static_cast<std::size_t>(m)]));
}

TEST_F(GeometryTest, LegTwoStartsFromTheSplitValuesOfMarkOne) {
    MarkTable marks{};
    marks[0] = {54, 0, 10, 0};
    const CourseInput input{0, 1};
    computeLongitude(math, marks, input, 1, computeLatitude(math, marks, input, 1));
    // Leg 1 has put mark 1 at 54° 1', so this makes it 54° 11'. Had leg 2 used a value carried
    // over from leg 1, its start would be 3241 minutes and not 3251.
    marks[1].latitudeMinutes += 10;  // what leg 2 reads is what the table holds
    const LegLatitudes second = computeLatitude(math, marks, input, 2);
    EXPECT_EQ(second.start, 54.0f * 60 + 11);
}

TEST_F(GeometryTest, AnEnormousStartLatitudeOverflowsAtTheFirstStep) {
    MarkTable marks{};
    // In minutes this is 6e39, beyond the largest single of about 3.4e38.
    marks[0] = {1e38f, 0, 10, 0};
    EXPECT_EQ(raisedErrorOf([&] { computeLatitude(math, marks, CourseInput{0, 1}, 1); }), 6);
    EXPECT_EQ(marks[1].latitudeDegrees, 0.0f) << "nothing of mark 1 is stored";
}

// The console's run turns the fault a computation throws into the report, and ends with its code.
TEST_F(GeometryTest, AFaultInARunEndsItWithTheReport) {
    FakePlatform platform;
    Console console(platform);
    console.setGraphicsMode();
    MarkTable marks{};
    marks[0] = {1e38f, 0, 10, 0};
    EXPECT_EQ(exitStatusOf([&] { console.run([&] { computeLatitude(math, marks, CourseInput{0, 1}, 1); }); }), 6);
    // The address may be any in this form, but the match covers the whole output, so nothing else
    // may be printed.
    EXPECT_TRUE(std::regex_match(platform.standardOutput,
                                 std::regex("\nOverflow in module MOLVEKAN at address [0-9A-F]{4}:[0-9A-F]{4}\n")))
        << platform.standardOutput;
}

TEST_F(GeometryTest, AnAngleBeyondTwoToTheThirtyFirstIsAnIllegalFunctionCall) {
    MarkTable marks{};
    marks[0] = {54, 0, 10, 0};
    // 2e11 degrees are about 3.5e9 radians, more than 2^31 = 2147483648.
    EXPECT_EQ(raisedErrorOf([&] { computeLatitude(math, marks, CourseInput{2e11f, 1}, 1); }), 5);
}

TEST_F(GeometryTest, AHugeMeanLatitudeFailsOnlyInTheLongitudeStep) {
    MarkTable marks{};
    marks[0] = {54, 0, 10, 0};
    // Due east should leave the latitude alone, but the cosine of 90° in single precision is about
    // -4e-8. Times 1e31 that is some -4e23 minutes, or -7e21 degrees: still a valid single, so the
    // latitude step stores it.
    const CourseInput input{90, 1e31f};
    const LegLatitudes latitudes = computeLatitude(math, marks, input, 1);
    EXPECT_LT(marks[1].latitudeDegrees, -1e18f);
    // The fault comes only here, where the huge latitude is used as an angle.
    EXPECT_EQ(raisedErrorOf([&] { computeLongitude(math, marks, input, 1, latitudes); }), 5);
}

}  // namespace
}  // namespace molvekan::testing

// Laying a recorded pass again with the calculator's geometry and the numbers alone: no console is
// made. The worked examples share a start, so laying the first one again for the second one's
// course gives the second one's marks; a fault of the arithmetic is raised as its run-time error; a
// recorded start line is laid square to each course.
#include "calculator/course_relay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/raised_error.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

Single typed(const char* text) { return std::strtof(text, nullptr); }

RecordedPass passOf(const WorkedExample& example) {
    const auto& in = example.entries;
    return {{typed(in[0]), typed(in[1]), typed(in[2]), typed(in[3])}, typed(in[4]), typed(in[5])};
}

// A mark as the form shows it: whole degrees, minutes to two places.
std::string formDigits(const CourseMark& mark) {
    const StoredPosition& p = mark.position;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f %.2f %.0f %.2f", p.latitude.degrees, p.latitude.minutes, p.longitude.degrees,
                  p.longitude.minutes);
    return text;
}

std::string formDigits(const MarkText& mark) {
    return std::string(mark.latitudeDegrees) + " " + mark.latitudeMinutes + " " + mark.longitudeDegrees + " " +
           mark.longitudeMinutes;
}

TEST(CourseRelayTest, TheFirstWorkedExampleLaidForAnothersCourseGivesThatOnesMarks) {
    const WorkedExample& north = kWorkedExamples[0];
    const WorkedExample& east = kWorkedExamples[1];
    ASSERT_EQ(std::string(north.entries[0]) + north.entries[1] + north.entries[2] + north.entries[3],
              std::string(east.entries[0]) + east.entries[1] + east.entries[2] + east.entries[3])
        << "both start from the same mark";
    const RelaidCourse course = relayCourse(passOf(north), typed(east.entries[4]), typed(east.entries[5]));
    for (std::size_t m = 1; m <= 3; ++m) {
        EXPECT_EQ(formDigits(course.laid.marks[m]), formDigits(north.marks[m - 1])) << "laid, mark " << m;
        EXPECT_EQ(formDigits(course.relaid.marks[m]), formDigits(east.marks[m - 1])) << "relaid, mark " << m;
    }
    EXPECT_EQ(course.relaid.course, 90);
    EXPECT_EQ(course.laid.marks[0].position.latitude.degrees, course.relaid.marks[0].position.latitude.degrees);
}

TEST(CourseRelayTest, ARecordedStartLineIsLaidSquareToTheOldAndTheNewCourse) {
    RecordedPass pass = passOf(kWorkedExamples[0]);
    const RelaidCourse without = relayCourse(pass, 90, 1);
    EXPECT_FALSE(without.laid.startLine || without.relaid.startLine);
    pass.line = StartLineSettings{FleetLine{20, 4.2, 1.5}, 5};
    const RelaidCourse course = relayCourse(pass, 90, 1);
    ASSERT_TRUE(course.laid.startLine && course.relaid.startLine);
    EXPECT_EQ(course.laid.startLine->bearing, 275);
    EXPECT_EQ(course.relaid.startLine->bearing, 5);
    EXPECT_NEAR(course.relaid.startLine->metres, 126, 1e-9);
    EXPECT_EQ(recordedPass(course.relaid).line->bias, 5) << "the new pass keeps the line";
}

TEST(CourseRelayTest, AFaultOfTheArithmeticIsRaisedAsARunWouldRaiseIt) {
    const RecordedPass enormous{{1e38f, 0, 10, 0}, 0, 1};
    EXPECT_EQ(raisedErrorOf([&] { relayCourse(enormous, 0, 1); }), 6) << "Overflow";
    const RecordedPass sound = passOf(kWorkedExamples[0]);
    EXPECT_EQ(raisedErrorOf([&] { relayCourse(sound, 2e11f, 1); }), 5) << "Illegal function call";
}

TEST(CourseRelayTest, TypedNumbersAreTakenAsTheFormTakesThem) {
    EXPECT_EQ(typedNumber("1.5"), 1.5f);
    EXPECT_EQ(typedNumber(" 245 "), 245.0f);
    EXPECT_EQ(typedNumber(""), 0.0f) << "an empty line is 0, as on the form";
    EXPECT_FALSE(typedNumber("0,8")) << "a second number";
    EXPECT_FALSE(typedNumber("12a"));
}

}  // namespace
}  // namespace molvekan::testing

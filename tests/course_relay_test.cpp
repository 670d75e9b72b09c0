// Laying a recorded pass again with the calculator's geometry and the numbers alone: no console is
// made. The worked examples share a start, so laying the first one again for the second one's
// course gives the second one's marks; a fault of the arithmetic is raised as its run-time error; a
// recorded start line is laid square to each course. The record's texts are read as the form reads
// its entries: what the form refuses is refused, and what the program writes reads back as the
// very same Single.
#include "calculator/course_relay.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "course/entered_number.h"
#include "tests/support/raised_error.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

TypedNumber typed(const char* text) {
    const auto number = typedNumber(text);
    EXPECT_TRUE(number.has_value()) << text;
    return number.value_or(TypedNumber{});
}

PassRecord recordOf(const WorkedExample& example) {
    const auto& in = example.entries;
    return {{in[0], in[1], in[2], in[3]}, in[4], in[5]};
}

PassEntries passOf(const WorkedExample& example) { return std::get<PassEntries>(passEntries(recordOf(example))); }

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
    EXPECT_EQ(course.board.turn, TurnSign::Starboard);
    EXPECT_EQ(course.relaid.courseEcho, "90") << "the new pass carries the form's echoes, as a whole run's does";
}

TEST(CourseRelayTest, ARecordedStartLineIsLaidSquareToTheOldAndTheNewCourse) {
    PassEntries pass = passOf(kWorkedExamples[0]);
    const RelaidCourse without = relayCourse(pass, typed("90"), typed("1"));
    EXPECT_FALSE(without.laid.startLine || without.relaid.startLine);
    pass.line = StartLineSettings{FleetLine{20, 4.2, 1.5}, 5};
    const RelaidCourse course = relayCourse(pass, typed("90"), typed("1"));
    ASSERT_TRUE(course.laid.startLine && course.relaid.startLine);
    EXPECT_EQ(course.laid.startLine->bearing, 275);
    EXPECT_EQ(course.relaid.startLine->bearing, 5);
    EXPECT_NEAR(course.relaid.startLine->metres, 126, 1e-9);
    EXPECT_EQ(recordedPass(course.relaid).line->bias, 5) << "the new pass keeps the line";
}

TEST(CourseRelayTest, AFaultOfTheArithmeticIsRaisedAsARunWouldRaiseIt) {
    const PassEntries enormous = std::get<PassEntries>(passEntries({{"54", "0", "1e38", "0"}, "0", "1"}));
    EXPECT_EQ(raisedErrorOf([&] { relayCourse(enormous, typed("0"), typed("1")); }), 6) << "Overflow";
    const PassEntries sound = passOf(kWorkedExamples[0]);
    EXPECT_EQ(raisedErrorOf([&] { relayCourse(sound, typed("2e11"), typed("1")); }), 5) << "Illegal function call";
}

TEST(CourseRelayTest, TypedNumbersAreTakenAsTheFormTakesThem) {
    EXPECT_EQ(typed("1.5").value, 1.5f);
    EXPECT_EQ(typed(" 245 ").value, 245.0f);
    EXPECT_EQ(typed("").value, 0.0f) << "an empty line is 0, as on the form";
    EXPECT_EQ(typed("&H10").value, 16.0f);
    EXPECT_EQ(plainText(typed("198.30").exact), "198.3");
    EXPECT_FALSE(typedNumber("0,8")) << "a second number";
    EXPECT_FALSE(typedNumber("12a"));
    EXPECT_FALSE(typedNumber("0x10"));
}

struct BadRecord {
    const char* name;
    PassRecord record;
    const char* problem;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadRecordTest, IsRefusedSayingWhichValueIsWrong) {
    const auto entries = passEntries(GetParam().record);
    ASSERT_TRUE(std::holds_alternative<std::string>(entries));
    EXPECT_EQ(std::get<std::string>(entries), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordTest,
    ::testing::Values(BadRecord{"CourseInHex",
                                {{"54", "0", "10", "0"}, "0x10", "1"},
                                "its course's course is no number as the form takes it: \"0x10\""},
                      BadRecord{"CourseInfinite",
                                {{"54", "0", "10", "0"}, "1e39", "1"},
                                "its course's course is no number as the form takes it: \"1e39\""},
                      BadRecord{"LengthWithAComma",
                                {{"54", "0", "10", "0"}, "0", "0,8"},
                                "its course's length is no number as the form takes it: \"0,8\""},
                      BadRecord{"StartMinutesWithAMark",
                                {{"54", "0 '", "10", "0"}, "0", "1"},
                                "its START's latitudeMinutes is no number as the form takes it: \"0 '\""},
                      BadRecord{"StartBeyondThePole",
                                {{"95", "0", "10", "0"}, "0", "1"},
                                "has its START beyond the pole, at latitude 95\u00B0"},
                      BadRecord{"StartBeyondTheSouthPole",
                                {{"54", "-8641", "10", "0"}, "0", "1"},
                                "has its START beyond the pole, at latitude -90.0167\u00B0"}),
    [](const auto& test) { return std::string(test.param.name); });

// What the program writes for an entry reads back through the form's conversion as the same
// Single, bit for bit: random bit patterns of every size, and the edges of the Single range.
TEST(CourseRelayTest, TheTextOfEverySingleReadsBackAsTheFormReadsItAsThatSingle) {
    std::mt19937 random(25);
    // 0x15ae43fd: its shortest text for strtof, 7.038531e-26, reads as the next Single through a double.
    std::vector<float> values{1.17549435e-38f, 1.4e-45f, 3.40282347e+38f, 0.1f,
                              2.675f,          54.5f,    -720.125f,       std::bit_cast<float>(0x15ae43fdu)};
    while (values.size() < 200000) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value) && value != 0) values.push_back(value);
    }
    for (const float value : values) {
        const auto read = typedNumber(singleText(value));
        ASSERT_TRUE(read.has_value()) << singleText(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read->value), std::bit_cast<std::uint32_t>(value)) << singleText(value);
    }
}

}  // namespace
}  // namespace molvekan::testing

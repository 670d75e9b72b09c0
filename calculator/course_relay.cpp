/*
 * Turns the text of a pass record into numbers and, from these, lays the course twice: as
 * recorded, and with a new course and first leg. Each number is kept in two forms from one
 * conversion, the binary value for computing the marks and the exact decimal for the course board.
 * passEntries answers with either the entries or one message, while relayCourse takes its numbers
 * as they come and checks nothing itself.
 */
#include "calculator/course_relay.h"

#include <cstdio>

#include "calculator/course_board.h"
#include "calculator/course_handover.h"
#include "calculator/geometry.h"
#include "course/gpx_document.h"
#include "course/stored_position.h"
#include "numbers/number_conversion.h"
#include "numbers/single_arithmetic.h"
#include "platform/printable_text.h"

namespace molvekan {
namespace {

CourseMarks laidCourse(const SingleArithmetic& math, const MarkPosition& start, const CourseInput& input,
                       const std::optional<StartLineSettings>& line) {
    const CourseMarks marks = handedOverCourse(computeMarks(math, start, input), input);
    return line ? withStartLine(marks, *line) : marks;
}

// One value of the record, or why it is none; `owner` names the element it stands in.
std::optional<TypedNumber> recordValue(const std::string& text, std::string_view name, const char* owner,
                                       std::string& problem) {
    auto number = typedNumber(text);
    // Only the first failure is written, so with a bad START value and a bad course the message
    // names the START.
    if (!number && problem.empty()) {
        problem = std::string(owner) + "'s " + std::string(name) + " is no number as the form takes it: \"" +
                  printableForMessage(text) + "\"";
    }
    return number;
}

std::string startBeyondThePole(const DegreesMinutes& latitude) {
    char text[96];
    std::snprintf(text, sizeof text, "has its START beyond the pole, at latitude %.6g\u00B0", decimalDegrees(latitude));
    return text;
}

}  // namespace

std::optional<TypedNumber> typedNumber(std::string_view text) {
    NumberConversion number = convertNumber(text);
    if (!number.accepted) return std::nullopt;
    return TypedNumber{number.value, std::move(number.exact)};
}

std::variant<PassEntries, std::string> passEntries(const PassRecord& record) {
    PassEntries entries;
    std::string problem;
    for (std::size_t i = 0; i < record.start.size(); ++i) {
        const auto value = recordValue(record.start[i], kPassStartValues[i], "its START", problem);
        // The 0 is never handed on: a missing value has set the problem, which is returned below
        // before the entries are used.
        entries.start[i] = value ? value->value : 0;
    }
    const auto course = recordValue(record.course, kPassCourse, "its course", problem);
    const auto length = recordValue(record.legLength, kPassLength, "its course", problem);
    // Must come before the dereferences below: an empty problem means that course and length both
    // hold a number.
    if (!problem.empty()) return problem;
    const DegreesMinutes latitude{entries.start[0], entries.start[1]};
    if (!withinPoles(latitude)) return startBeyondThePole(latitude);
    entries.course = *course;
    entries.legLength = *length;
    entries.line = record.line;
    return entries;
}

// Both courses share the start and the line, so they differ only by the course and first leg
// entered.
RelaidCourse relayCourse(const PassEntries& pass, const TypedNumber& course, const TypedNumber& legLength) {
    const SingleArithmetic math;
    const MarkPosition start{pass.start[0], pass.start[1], pass.start[2], pass.start[3]};
    return {laidCourse(math, start, {pass.course.value, pass.legLength.value}, pass.line),
            laidCourse(math, start, {course.value, legLength.value}, pass.line),
            courseBoard(pass.course.exact, course.exact, pass.legLength.exact, legLength.exact)};
}

}  // namespace molvekan

#include "calculator/course_relay.h"

#include "calculator/course_handover.h"
#include "calculator/geometry.h"
#include "numbers/number_conversion.h"
#include "numbers/single_arithmetic.h"

namespace molvekan {
namespace {

CourseMarks laidCourse(const SingleArithmetic& math, const MarkPosition& start, const CourseInput& input,
                       const std::optional<StartLineSettings>& line) {
    const CourseMarks marks = handedOverCourse(computeMarks(math, start, input), input);
    return line ? withStartLine(marks, *line) : marks;
}

}  // namespace

std::optional<Single> typedNumber(std::string_view text) {
    const NumberConversion number = convertNumber(text);
    return number.accepted ? std::optional<Single>(number.value) : std::nullopt;
}

RelaidCourse relayCourse(const RecordedPass& pass, Single course, Single legLength) {
    const SingleArithmetic math;
    const MarkPosition start{pass.start[0], pass.start[1], pass.start[2], pass.start[3]};
    return {laidCourse(math, start, {pass.course, pass.legLength}, pass.line),
            laidCourse(math, start, {course, legLength}, pass.line)};
}

}  // namespace molvekan

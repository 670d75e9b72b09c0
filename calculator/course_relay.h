// Laying the course again after a wind shift: the marks of a recorded pass, and those of the same
// start with a new course and first leg, both computed by the program's own geometry, so that the
// new marks are to the last bit those of a whole run with the new entries. A pass with a start
// line has it laid on both, square to each course.
#pragma once

#include <optional>
#include <string_view>

#include "course/course_marks.h"
#include "course/recorded_pass.h"
#include "numbers/single.h"

namespace molvekan {

struct RelaidCourse {
    CourseMarks laid;    // the recorded pass, as it was laid
    CourseMarks relaid;  // the same start, the new course and first leg
};

// A new course or length as typed: the number the form's line input takes from the same text, or
// nothing for a text it refuses.
std::optional<Single> typedNumber(std::string_view text);

// Computed with the numbers alone, no console: a fault of the arithmetic ends the computation as it
// ends a run, thrown as its RunTimeFault.
RelaidCourse relayCourse(const RecordedPass& pass, Single course, Single legLength);

}  // namespace molvekan

// Laying the course again after a wind shift: the marks of a recorded pass, and those of the same
// start with a new course and first leg, both computed by the program's own geometry, so that the
// new marks are to the last bit those of a whole run with the new entries.
#pragma once

#include <optional>
#include <string_view>

#include "console/single.h"
#include "course/course_marks.h"
#include "course/recorded_pass.h"

namespace molvekan {

class Console;

struct RelaidCourse {
    CourseMarks laid;    // the recorded pass, as it was laid
    CourseMarks relaid;  // the same start, the new course and first leg
};

// A new course or length as typed: the number the form's line input takes from the same text, or
// nothing for a text it refuses.
std::optional<Single> typedNumber(std::string_view text);

// A fault of the arithmetic ends the computation as it ends a run: the console reports the run-time
// error and throws ProgramEnd with its code.
RelaidCourse relayCourse(Console& console, const RecordedPass& pass, Single course, Single legLength);

}  // namespace molvekan

// The marks of a confirmed pass as the program hands them on: the positions exactly as the mark
// table stores them (degrees plus minutes, never the form's echo of them), with the course and the
// first leg as entered. The course record measures the legs between them.
#pragma once

#include "calculator/geometry.h"
#include "course/course_marks.h"

namespace molvekan {

CourseMarks handedOverCourse(const MarkTable& marks, const CourseInput& input);

}  // namespace molvekan

// How the course and the first leg were taken where the form's echo of them reads otherwise: a
// value with more decimals than its field shows, or one too wide for it (the echo's "%"). One
// sentence each, in the form of the start's notes: "Kurs als 182.6° gerechnet; das Formular zeigt
// 183", "Länge als 10 sm gerechnet; das Formular zeigt %10.00".
#pragma once

#include <string>
#include <vector>

#include "course/course_marks.h"

namespace molvekan {

// The course first, then the first leg; empty when both echoes read as the values, and for marks
// that carry no echoes.
std::vector<std::string> entryEchoNotes(const CourseMarks& marks);

}  // namespace molvekan

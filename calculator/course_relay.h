// Laying the course again after a wind shift: the marks of a recorded pass, and those of the same
// start with a new course and first leg, both computed by the program's own geometry, so that the
// new marks are to the last bit those of a whole run with the new entries; a pass with a start
// line has it laid on both, square to each course; and the course board, decided on the entries
// as typed. Every number, of the record and of the new entries alike, is read as the form's line
// input reads its entries.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "course/course_marks.h"
#include "course/recorded_pass.h"
#include "course/relay_card.h"
#include "numbers/exact_decimal.h"
#include "numbers/single.h"

namespace molvekan {

// A number as typed: the Single the form's line input takes from the text, which the marks are
// computed with, and the number the text names exactly, which the course board is decided on.
struct TypedNumber {
    Single value = 0;
    ExactDecimal exact;
};

// Nothing for a text the form refuses.
std::optional<TypedNumber> typedNumber(std::string_view text);

// The entries of a recorded pass as the form takes them.
struct PassEntries {
    std::array<Single, 4> start{};  // latitude degrees and minutes, longitude degrees and minutes
    TypedNumber course;
    TypedNumber legLength;
    std::optional<StartLineSettings> line;  // as the record gives it
};

// The record's texts read as the form reads them; or what is wrong with the record, as the end of
// a sentence that starts with the file's name ("its course's course is no number as the form
// takes it: \"0x10\"", "has its START beyond the pole, at latitude 95°").
std::variant<PassEntries, std::string> passEntries(const PassRecord& record);

struct RelaidCourse {
    CourseMarks laid;    // the recorded pass, as it was laid
    CourseMarks relaid;  // the same start, the new course and first leg
    CourseBoard board;   // the new first leg against the old one
};

// Computed with the numbers alone, no console: a fault of the arithmetic ends the computation as it
// ends a run, thrown as its RunTimeFault.
RelaidCourse relayCourse(const PassEntries& pass, const TypedNumber& course, const TypedNumber& legLength);

}  // namespace molvekan

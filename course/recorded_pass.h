// The entries of one pass as the program records them with its marks: the start exactly as it was
// typed (four Singles: degrees and minutes of latitude and longitude, neither reduced), the course
// and the first leg, and the start line's settings when a line was laid. From these the program's
// own computation lays the very same marks again, or the course anew for another course and length
// from the same start, with its line square to the new course. In a marks file each entry is a
// text, the shortest that reads back as the same Single; a record read back from a file is those
// texts, which the relay reads as the form reads its entries.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "course/course_marks.h"

namespace molvekan {

struct RecordedPass {
    std::array<float, 4> start{};  // latitude degrees and minutes, longitude degrees and minutes
    float course = 0;              // degrees true, as entered
    float legLength = 0;           // sea miles, as entered
    std::optional<StartLineSettings> line = std::nullopt;
};

struct PassRecord {
    std::array<std::string, 4> start;  // in the order of RecordedPass::start
    std::string course;
    std::string legLength;
    std::optional<StartLineSettings> line = std::nullopt;
};

// A start line's settings as five numbers, for a page that keeps a pass as numbers: the boats,
// their length and the factor (each 0 for a length given), the line's metres (0 for a fleet) and
// the bias; all 0 for no line.
std::array<double, 5> lineNumbers(const std::optional<StartLineSettings>& line);
// The settings back: nothing for no line, or for numbers that no settings in their ranges give.
std::optional<StartLineSettings> lineFromNumbers(const std::array<double, 5>& numbers);

// The entries the marks were computed from; each value is a Single held in a double, so none is lost.
RecordedPass recordedPass(const CourseMarks& marks);

// The texts a marks file records for the entries: "54", "-5", "0.8", "1e+20".
PassRecord passRecord(const RecordedPass& pass);

}  // namespace molvekan

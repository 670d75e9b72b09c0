// The check of a laid mark: where a mark boat says the mark lies, against where it should lie.
// One German line with the mark's name, how far it lies from where it should and in which
// direction, the way to move it (true and, with a variation, magnetic bearing; on the WGS84
// ellipsoid, as a GPS shows it), whether it lies within the tolerance, and both positions:
//   MARK1 liegt 23 m in 085° vom Soll: 23 m nach 265° (rw) versetzen, außerhalb 20 m
//     (Soll 54° 01.00' N  010° 00.00' E, Ist 54° 01.01' N  010° 00.02' E)
// all on one line. Metres and degrees are whole, and the tolerance is judged on the metres the line
// shows, so that the line never says "20 m ... außerhalb 20 m".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/course_marks.h"
#include "course/fix_mean.h"
#include "course/gps_report.h"

namespace molvekan {

inline constexpr double kDefaultTolerance = 20;

struct CheckedMark {
    std::string name;  // START, MARK1, MARK2, MARK3, PIN
    StoredPosition position;
};

// The marks of a placed course that can be checked: the four, and the pin end of its start line.
std::vector<CheckedMark> checkableMarks(const CourseMarks& marks);

// The mark of that name, the case of its letters ignored; nothing when there is none.
std::optional<std::size_t> markNamed(const std::vector<CheckedMark>& marks, std::string_view name);
// The mark that lies nearest to the position.
std::size_t nearestMark(const std::vector<CheckedMark>& marks, const GpsFix& at);

// Metres of at least 0 as plain decimals ("20", "2.5"); nothing for any other text.
std::optional<double> parseTolerance(std::string_view text);

struct MarkCheck {
    const CheckedMark* mark = nullptr;
    GpsFix at;  // where it lies
    double toleranceMetres = kDefaultTolerance;
    std::optional<double> variationEast;  // degrees east (west negative), or nothing for true bearings only
    std::string measured;                 // after the position where it lies: "aus 10 Fixen, 95 % innerhalb 3 m"
};

std::string markCheckLine(const MarkCheck& check);

// "aus 10 Fixen, 95 % innerhalb 3 m" for a position that is the mean of fixes.
std::string fixesText(const FixMean& mean);

}  // namespace molvekan

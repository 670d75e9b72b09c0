/*
 * Builds the CourseMarks record in stages: courseMarks labels the positions, looks for a latitude
 * beyond a pole and measures the legs if there is none, and withStartLine can then add the line.
 * Measuring and laying the line both depend on placed(), so beyondPole has to be settled first.
 * The remaining functions derive a mark or a message from a finished record.
 */
#include "course/course_marks.h"

#include <cstdio>

namespace molvekan {
namespace {

struct MarkLabel {
    const char* name;
    const char* description;
    const char* symbol;
};

// The order is that of the positions given to courseMarks: label i goes to position i, and the leg
// indices count the same way.
constexpr std::array<MarkLabel, 4> kLabels{{
    {"START", "START (0)", "Flag, Blue"},
    {"MARK1", "Bahnmarke (1)", "Buoy, White"},
    {"MARK2", "Bahnmarke (2)", "Buoy, White"},
    {"MARK3", "Bahnmarke (3)", "Buoy, White"},
}};

// The legs of the loop, as (from, to).
constexpr std::array<std::array<std::size_t, 2>, 4> kLoop{{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};

// Reads the positions out of marks, so both ends must have been filled in before. The bearing is
// the one at the from end.
CourseLeg measuredLeg(const CourseMarks& marks, std::size_t from, std::size_t to) {
    const GeodesicLine line = geodesicBetween(marks.marks[from].position, marks.marks[to].position);
    return {from, to, line.metres, line.bearing};
}

}  // namespace

GeodesicLine geodesicBetween(const StoredPosition& from, const StoredPosition& to) {
    return geodesicInverse(decimalDegrees(from.latitude), decimalDegrees(from.longitude), decimalDegrees(to.latitude),
                           decimalDegrees(to.longitude));
}

double CourseMarks::loopMetres() const {
    double metres = 0;
    for (const CourseLeg& leg : loop) metres += leg.metres;
    return metres;
}

CourseMarks courseMarks(const std::array<StoredPosition, 4>& positions, double course, double legLength) {
    CourseMarks marks;
    marks.course = course;
    marks.legLength = legLength;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        marks.marks[i] = {kLabels[i].name, kLabels[i].description, kLabels[i].symbol, positions[i]};
        // The first mark found is kept: with marks 1 and 3 beyond a pole, beyondPole is 1. The
        // loop still runs on, so that all four marks have their names and positions even when
        // nothing is measured.
        if (!marks.beyondPole && !withinPoles(positions[i].latitude)) marks.beyondPole = i;
    }
    if (!marks.placed()) return marks;
    // Leg i ends at mark i + 1, because mark 0 is the start itself.
    for (std::size_t i = 0; i < marks.fromStart.size(); ++i) marks.fromStart[i] = measuredLeg(marks, 0, i + 1);
    for (std::size_t i = 0; i < kLoop.size(); ++i) marks.loop[i] = measuredLeg(marks, kLoop[i][0], kLoop[i][1]);
    return marks;
}

// The record is taken by value, so the caller's own stays as it was unless it is moved in.
CourseMarks withStartLine(CourseMarks marks, const StartLineSettings& settings) {
    if (marks.placed()) marks.startLine = startLine(marks.marks[0].position, marks.course, settings);
    return marks;
}

CourseMark pinMark(const StartLine& line) {
    return {std::string(kPinName), std::string(kPinDescription), std::string(kPinSymbol), line.pin};
}

std::string beyondPoleText(const CourseMarks& marks) {
    if (marks.placed()) return "";
    const CourseMark& mark = marks.marks[*marks.beyondPole];
    char text[96];
    std::snprintf(text, sizeof text, "%s lies beyond the pole, at latitude %.6g\u00B0", mark.name.c_str(),
                  decimalDegrees(mark.position.latitude));
    return text;
}

}  // namespace molvekan

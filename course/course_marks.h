// The marks of a confirmed pass as the program hands them on, to the card, the marks file, the
// NMEA sentences and the page alike: the four positions as the mark table stores them, the course
// and first leg as entered, the ranges and bearings between the marks on the WGS84 ellipsoid, and
// the start line when one is asked for. Made once per pass; whatever formats or sends the marks
// reads only this. A mark beyond a pole is no position: then the record names it, nothing is
// measured and no line is laid.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "course/geodesic.h"
#include "course/start_line.h"
#include "course/stored_position.h"

namespace molvekan {

struct CourseMark {
    std::string name;         // at most 6 characters, as NMEA 0183 wants a waypoint's name
    std::string description;  // as the form names the mark
    std::string symbol;       // a symbol name that chartplotters know
    StoredPosition position;
};

// The way from one mark to another (indices into CourseMarks::marks).
struct CourseLeg {
    std::size_t from = 0;
    std::size_t to = 0;
    double metres = 0;
    double bearing = 0;  // degrees true at `from`; meaningless when metres is 0
};

struct CourseMarks {
    static constexpr double kMetresPerSeaMile = 1852;

    std::array<CourseMark, 4> marks;  // START, MARK1, MARK2, MARK3
    double course = 0;                // degrees true from the start to mark 1, as entered
    double legLength = 0;             // sea miles of the first leg, as entered
    // What the form's fields show of the course and the first leg ("183" for 182.6, "%10.00" for
    // 10), which can read otherwise than the values; empty where no form shows them.
    std::string courseEcho;
    std::string legLengthEcho;
    std::optional<std::size_t> beyondPole;  // the first mark whose latitude lies beyond a pole
    std::array<CourseLeg, 3> fromStart{};   // START to MARK1, MARK2, MARK3
    std::array<CourseLeg, 4> loop{};        // START, MARK1, MARK2, MARK3 and back to START
    std::optional<StartLine> startLine;     // from START, square to the course, when one is asked for
    // Where the start's entries came from when the program typed them itself: "Start aus GPS: 10
    // Fixe, 95 % innerhalb 3 m"; empty for a start typed by hand.
    std::string startFrom;

    bool placed() const { return !beyondPole.has_value(); }
    double loopMetres() const;
};

// The way from one stored position to another on the WGS84 ellipsoid.
GeodesicLine geodesicBetween(const StoredPosition& from, const StoredPosition& to);

// The record of four stored positions (START first) and the entered course and first leg: names,
// descriptions and symbols given, and every leg measured when all four marks are positions.
CourseMarks courseMarks(const std::array<StoredPosition, 4>& positions, double course, double legLength);

// The marks with their start line laid, when they are placed; else as they are.
CourseMarks withStartLine(CourseMarks marks, const StartLineSettings& settings);

// The pin end as a mark, for the GPX file and the NMEA sentences.
CourseMark pinMark(const StartLine& line);

// One line saying which mark is no position and why ("MARK1 lies beyond the pole, at latitude
// 91.0167°"); empty when every mark is one.
std::string beyondPoleText(const CourseMarks& marks);

}  // namespace molvekan

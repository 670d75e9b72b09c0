// The course geometry: marks 1 to 3 of the trapezoid laid off leg by leg from the start mark by
// mid-latitude sailing (a minute of latitude is one sea mile). Every named value is stored as a
// Single in the order of the steps; a fault ends the run at the operation that causes it.
#pragma once

#include <array>

#include "numbers/single.h"

namespace molvekan {

class SingleArithmetic;

struct MarkPosition {
    Single latitudeDegrees = 0;
    Single latitudeMinutes = 0;
    Single longitudeDegrees = 0;
    Single longitudeMinutes = 0;
};

// Index 0 is the start mark as entered; 1 to 3 are computed.
using MarkTable = std::array<MarkPosition, 4>;

struct CourseInput {
    Single course = 0;     // degrees, true bearing from the start to mark 1; used as entered
    Single legLength = 0;  // sea miles of the first leg
};

// A leg's latitude in minutes at its from-mark (A) and its to-mark (B).
struct LegLatitudes {
    Single start = 0;
    Single end = 0;
};

// leg is 1, 2 or 3. Stores the to-mark's latitude degrees and minutes.
LegLatitudes computeLatitude(const SingleArithmetic& math, MarkTable& marks, const CourseInput& input, int leg);

// Stores the to-mark's longitude degrees and minutes.
void computeLongitude(const SingleArithmetic& math, MarkTable& marks, const CourseInput& input, int leg,
                      const LegLatitudes& latitudes);

// The whole table of a pass from its entries, without the form: legs 1, 2 and 3 in order, each
// latitude before its longitude, exactly as the program flow computes them between its writes.
MarkTable computeMarks(const SingleArithmetic& math, const MarkPosition& start, const CourseInput& input);

}  // namespace molvekan

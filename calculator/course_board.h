// The course board of a re-lay decided on the entries as typed, in exact decimals: the turn from
// the old course to the new one the shorter way round, and whether the new first leg is longer or
// shorter. Never on the binary values the marks are computed with, so that 18.3 to 198.3 is a
// turn of exactly 180° (starboard by rule), 0.2 to 0.7 one of 0.5° (it shows its sign), and
// 1 to 1.005 sm a longer leg.
#pragma once

#include "course/relay_card.h"
#include "numbers/exact_decimal.h"

namespace molvekan {

CourseBoard courseBoard(const ExactDecimal& oldCourse, const ExactDecimal& newCourse, const ExactDecimal& oldLength,
                        const ExactDecimal& newLength);

}  // namespace molvekan

// The start taken from the GPS: the four start entries typed as the form takes them, and the
// card's note of where they came from. Each axis is whole degrees and minutes rounded to four
// decimals (a ten-thousandth of a minute is under 0.2 m), the rounding carried into the degrees
// (59.99996' is the next degree); south and west give both entries a minus, the degrees "-0"
// when they are 0, since the form adds the minutes to the degrees.
#pragma once

#include <array>
#include <string>

#include "course/fix_mean.h"

namespace molvekan {

// Latitude degrees and minutes, longitude degrees and minutes, in the order of the form:
// 33° 50.5' S 151° 15' E is "-33", "-50.5", "151", "15".
std::array<std::string, 4> startEntriesOf(const GpsFix& position);

// "Start aus GPS: 10 Fixe, 95 % innerhalb 3 m", the radius rounded up to whole metres.
std::string gpsStartNote(const FixMean& mean);

}  // namespace molvekan

// A position as a user types it on a command line. Degrees, minutes and the hemisphere's letter,
// latitude first: "54 01.02 N 010 00.10 E", "54°01.02'N 10°00.10'E", "33 50 s 151 15.5 e" (the
// letters in either case, whole degrees, minutes of one or two digits with an optional fraction,
// the degree sign and the minute mark optional, blanks where nothing else parts two numbers, a
// comma between the two halves allowed). Or signed decimal degrees with a point for the decimal
// mark, parted by a comma or blanks: "54.017, 10.0017", "-33.8 151.2".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "course/gps_report.h"

namespace molvekan {

struct PositionReading {
    std::optional<GpsFix> position;
    // Why the text is no position, as the end of a sentence that starts with it ("has minutes of
    // 60 or more"); empty when it is one.
    std::string problem;
};

PositionReading readTypedPosition(std::string_view text);

}  // namespace molvekan

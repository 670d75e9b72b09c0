// One line of gpsd's JSON read for its fix: a TPV report of mode 2 or 3 with "lat" and "lon" is a
// fix (its "time" tells it from the next), one of mode 0 or 1 a void fix; every other report
// (VERSION, DEVICES, WATCH, SKY, ...) carries no fix, and a line that is no JSON object is
// unreadable. Members this reading does not know are passed over, nested ones too.
#pragma once

#include <string_view>

#include "course/gps_report.h"

namespace molvekan {

GpsReport readGpsdReport(std::string_view line);

}  // namespace molvekan

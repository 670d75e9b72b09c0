// The marks of a confirmed pass as waypoints for a chartplotter, read from the very texts their
// templates put on the form rows: degrees plus the minutes as shown to the hundredth, so the file,
// the screen and a position read out over the radio agree to the digit. A mark shown in a "%" form
// or at a latitude beyond 90 degrees is no position: then there are no waypoints, and the first
// such mark is named with the reason.
#pragma once

#include <string_view>

#include "calculator/geometry.h"
#include "platform/waypoints.h"

namespace molvekan {

// The templates that write a mark's four values on its form row (each with at most two decimals).
struct MarkTemplates {
    std::string_view latitudeDegrees;
    std::string_view latitudeMinutes;
    std::string_view longitudeDegrees;
    std::string_view longitudeMinutes;
};

// start: the templates of the entry row (0); computed: those of the result rows (1) to (3).
// Longitudes come out in -180 up to (not including) 180 degrees.
MarkWaypoints markWaypoints(const MarkTable& marks, const MarkTemplates& start, const MarkTemplates& computed);

}  // namespace molvekan

// The GPX 1.1 document of a set of waypoints, as a chartplotter or a GPS reads it: the program's
// name and the time of writing in the metadata, then one <wpt> per waypoint in the given order with
// its name, description and symbol. Text is escaped for XML; coordinates carry six decimals.
// Pure: the caller supplies the time, and nothing here touches a file.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/waypoints.h"

namespace molvekan {

// The name a page offers the document under for download.
inline constexpr std::string_view kMarksDownloadName = "molvekan-marks.gpx";

std::string gpxDocument(const std::vector<Waypoint>& waypoints, std::chrono::sys_seconds writtenAt);

// Millionths of a degree as decimal degrees: "-0.012333", "54.016667".
std::string decimalDegrees(std::int32_t microdegrees);

// The five characters that XML gives a meaning replaced by their entities; the control characters
// that an XML document cannot hold (all below 32 but tab, line feed and carriage return) left out.
std::string xmlEscaped(std::string_view text);

}  // namespace molvekan

// The GPX 1.1 document of a course's marks, as a chartplotter or a GPS reads it: the program's
// name and the time of writing in the metadata, one <wpt> per mark (START, MARK1, MARK2, MARK3)
// with its name, description and symbol, and the course as one <rte> through the same four marks.
// Positions are the stored values in decimal degrees with six decimals, longitudes in -180 up to
// 180. Text is escaped for XML. Pure: the caller supplies the time, and nothing here touches a file.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/course_marks.h"

namespace molvekan {

// The name a page offers the document under for download.
inline constexpr std::string_view kMarksDownloadName = "molvekan-marks.gpx";

// The route's name, in the GPX document and the NMEA sentences alike (at most 6 characters).
inline constexpr std::string_view kRouteName = "BAHN";

// The marks must be placed.
std::string gpxDocument(const CourseMarks& marks, std::chrono::sys_seconds writtenAt);

// Decimal degrees with six decimals, never "-0.000000": "-0.012333", "54.016667".
std::string decimalDegreesText(double degrees);

// The five characters that XML gives a meaning replaced by their entities; the control characters
// that an XML document cannot hold (all below 32 but tab, line feed and carriage return) left out.
std::string xmlEscaped(std::string_view text);

}  // namespace molvekan

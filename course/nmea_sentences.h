// The course as NMEA 0183 sentences for chartplotters that take no GPX: one $GPWPL per mark
// (START, MARK1, MARK2, MARK3, minutes to four decimals), one for the start line's PIN when a line
// was laid, and one $GPRTE naming the four marks as the complete route. Each sentence carries its
// checksum (the exclusive or of the bytes between "$" and "*", two hexadecimal digits), ends in
// CR LF and is at most 82 characters long.
#pragma once

#include <string>
#include <string_view>

#include "course/course_marks.h"

namespace molvekan {

// The name the page offers the sentences under, as a file.
inline constexpr std::string_view kNmeaDownloadName = "molvekan-marks.nmea";

// The two hexadecimal digits for the bytes between "$" and "*".
std::string nmeaChecksum(std::string_view body);

// The marks must be placed.
std::string nmeaSentences(const CourseMarks& marks);

}  // namespace molvekan

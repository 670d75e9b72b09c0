// The GPX 1.1 document of a course's marks, as a chartplotter or a GPS reads it: the program's
// name and the time of writing in the metadata, one <wpt> per mark (START, MARK1, MARK2, MARK3)
// with its name, description and symbol, one for the start line's PIN when a line was laid, and the
// course as one <rte> through the four marks (the pin is no mark of the course).
// Positions are the stored values in decimal degrees with six decimals, longitudes in -180 up to
// 180. The metadata's extensions record the pass in the program's own namespace (other readers
// skip it): the start as entered and the course and first leg, each as the text that reads back as
// the same Single, and the start line's settings, so that the course and its line can be laid
// again from the file. Text is escaped for XML.
// Pure: the caller supplies the time, and nothing here touches a file.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "course/course_marks.h"

namespace molvekan {

// The name a page offers the document under for download.
inline constexpr std::string_view kMarksDownloadName = "molvekan-marks.gpx";

// The route's name, in the GPX document and the NMEA sentences alike (at most 6 characters).
inline constexpr std::string_view kRouteName = "BAHN";

// The program's own namespace in the document and the names of its record of the pass:
//   <molvekan:pass course="225" length="1">
//     <molvekan:start latitudeDegrees="50" latitudeMinutes="48" longitudeDegrees="-1" longitudeMinutes="-5"/>
//     <molvekan:line boats="20" boatLength="4.2" factor="1.5" bias="0"/>
//   </molvekan:pass>
// The line's element only for a pass with a line: with boats, boatLength and factor for a length
// found from the fleet, else with metres; each value as the shortest text of its double.
inline constexpr std::string_view kGpxNamespace = "http://www.topografix.com/GPX/1/1";
inline constexpr std::string_view kPassNamespace = "https://molvekan.invalid/gpx/pass/1";
inline constexpr std::string_view kPassPrefix = "molvekan";
inline constexpr std::string_view kPassElement = "pass";
inline constexpr std::string_view kPassStartElement = "start";
inline constexpr std::string_view kPassCourse = "course";
inline constexpr std::string_view kPassLength = "length";
inline constexpr std::string_view kPassLineElement = "line";
inline constexpr std::string_view kPassLineMetres = "metres";
inline constexpr std::string_view kPassLineBoats = "boats";
inline constexpr std::string_view kPassLineBoatLength = "boatLength";
inline constexpr std::string_view kPassLineFactor = "factor";
inline constexpr std::string_view kPassLineBias = "bias";
// The start's four entries in the order of the form.
inline constexpr std::array<std::string_view, 4> kPassStartValues{"latitudeDegrees", "latitudeMinutes",
                                                                  "longitudeDegrees", "longitudeMinutes"};

// The marks must be placed.
std::string gpxDocument(const CourseMarks& marks, std::chrono::sys_seconds writtenAt);

// Decimal degrees with six decimals, never "-0.000000": "-0.012333", "54.016667".
std::string decimalDegreesText(double degrees);

// The five characters that XML gives a meaning replaced by their entities; the control characters
// that an XML document cannot hold (all below 32 but tab, line feed and carriage return) left out.
std::string xmlEscaped(std::string_view text);

}  // namespace molvekan

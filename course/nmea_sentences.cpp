/*
 * Wraps each body in "$", checksum and CR LF. One pass over the marks writes their waypoints and
 * gathers their names for the route, which is sent last, after the waypoints it refers to.
 */
#include "course/nmea_sentences.h"

#include <cstdio>

#include "course/gpx_document.h"
#include "course/position_text.h"

namespace molvekan {
namespace {

std::string sentence(const std::string& body) { return "$" + body + "*" + nmeaChecksum(body) + "\r\n"; }

std::string waypointSentence(const CourseMark& mark) {
    return sentence("GPWPL," + nmeaLatitude(mark.position.latitude) + "," + nmeaLongitude(mark.position.longitude) +
                    "," + mark.name);
}

}  // namespace

std::string nmeaChecksum(std::string_view body) {
    unsigned sum = 0;
    // For "AB" this is 0x41 ^ 0x42 = 0x03, written "03".
    for (const char c : body) sum ^= static_cast<unsigned char>(c);
    char text[4];
    std::snprintf(text, sizeof text, "%02X", sum & 0xFF);
    return text;
}

std::string nmeaSentences(const CourseMarks& marks) {
    std::string sentences;
    std::string route = "GPRTE,1,1,c," + std::string(kRouteName);
    for (const CourseMark& mark : marks.marks) {
        sentences += waypointSentence(mark);
        route += "," + mark.name;
    }
    // The pin gets a waypoint but is not added to the route.
    if (marks.startLine) sentences += waypointSentence(pinMark(*marks.startLine));
    return sentences + sentence(route);
}

}  // namespace molvekan

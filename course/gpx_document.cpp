/*
 * Puts the document together as one string: the metadata with the record of the pass, then the
 * waypoints, then the route, which is the order the GPX schema prescribes. Element texts and
 * attribute values of the record go through xmlEscaped on their way in, in element() and
 * appendAttribute(). Tag names, prefix and namespaces are inserted as they stand and so must
 * already be valid XML.
 */
#include "course/gpx_document.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "course/decimal_text.h"
#include "course/recorded_pass.h"
#include "course/utc_text.h"

namespace molvekan {
namespace {

struct Entity {
    char character;
    std::string_view replacement;
};

constexpr std::array<Entity, 5> kEntities{{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
}};

std::string element(std::string_view indent, std::string_view name, std::string_view text) {
    return std::string(indent) + "<" + std::string(name) + ">" + xmlEscaped(text) + "</" + std::string(name) + ">\n";
}

// A <wpt> or an <rtept>: both are waypoints of GPX, with the same contents.
std::string pointElement(std::string_view indent, std::string_view tag, const CourseMark& mark) {
    const std::string inner = std::string(indent) + "  ";
    const StoredPosition& position = mark.position;
    // The order name, desc, sym is part of the GPX schema's sequence for a waypoint; a new child
    // element has to go into its place there.
    return std::string(indent) + "<" + std::string(tag) + " lat=\"" +
           decimalDegreesText(decimalDegrees(position.latitude)) + "\" lon=\"" +
           decimalDegreesText(normalisedLongitude(decimalDegrees(position.longitude))) + "\">\n" +
           element(inner, "name", mark.name) + element(inner, "desc", mark.description) +
           element(inner, "sym", mark.symbol) + std::string(indent) + "</" + std::string(tag) + ">\n";
}

std::string routeElement(const CourseMarks& marks) {
    // The schema wants the route's own name and description before its first point.
    std::string route = "  <rte>\n" + element("    ", "name", kRouteName) +
                        element("    ", "desc", "Olympisches Trapez: START, MARK1, MARK2, MARK3");
    for (const CourseMark& mark : marks.marks) route += pointElement("    ", "rtept", mark);
    return route + "  </rte>\n";
}

// Begins with a space, so that calls can follow one another directly after the tag's name; the tag
// must still be open.
void appendAttribute(std::string& element, std::string_view name, const std::string& text) {
    element.append(" ").append(name).append("=\"").append(xmlEscaped(text)).append("\"");
}

void appendDecimal(std::string& element, std::string_view name, double value) {
    appendAttribute(element, name, decimalText(value));
}

std::string lineRecord(const std::string& prefix, const StartLineSettings& line) {
    std::string record = "        <" + prefix + std::string(kPassLineElement);
    // The alternative held by the variant decides which attributes are written. std::get throws
    // for anything but a double, so a further kind of length would need its own branch here.
    if (const auto* fleet = std::get_if<FleetLine>(&line.length)) {
        appendDecimal(record, kPassLineBoats, fleet->boats);
        appendDecimal(record, kPassLineBoatLength, fleet->boatLength);
        appendDecimal(record, kPassLineFactor, fleet->factor);
    } else {
        appendDecimal(record, kPassLineMetres, std::get<double>(line.length));
    }
    appendDecimal(record, kPassLineBias, line.bias);
    return record + "/>\n";
}

// The entries of the pass, from which the program lays the course again.
std::string passExtension(const CourseMarks& marks) {
    const std::string prefix = std::string(kPassPrefix) + ":";
    const PassRecord record = passRecord(recordedPass(marks));
    std::string pass = "      <" + prefix + std::string(kPassElement);
    appendAttribute(pass, kPassCourse, record.course);
    appendAttribute(pass, kPassLength, record.legLength);
    // Course and length are attributes of the pass and must be appended before this ">" closes its
    // opening tag.
    pass += ">\n        <" + prefix + std::string(kPassStartElement);
    // Values and names are paired by index, so the record's start must keep the order of
    // kPassStartValues and hold no more entries than it.
    for (std::size_t i = 0; i < record.start.size(); ++i) appendAttribute(pass, kPassStartValues[i], record.start[i]);
    pass += "/>\n";
    if (marks.startLine) pass += lineRecord(prefix, marks.startLine->settings);
    pass += "      </" + prefix + std::string(kPassElement) + ">\n";
    return "    <extensions>\n" + pass + "    </extensions>\n";
}

}  // namespace

std::string decimalDegreesText(double degrees) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", degrees);
    const std::string_view negativeZero = "-0.000000";
    // Tested after formatting, which catches a true negative zero as well as small negatives:
    // -0.0000004 also prints as "-0.000000". The string_view on one side makes this a comparison
    // of characters, not of addresses.
    return text == negativeZero ? std::string(negativeZero.substr(1)) : std::string(text);
}

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Each input character is replaced once and the result is not read again, so the "&" that
        // begins a replacement is not escaped a second time.
        const auto entity =
            std::find_if(kEntities.begin(), kEntities.end(), [c](const Entity& e) { return e.character == c; });
        // The cast matters where char is signed: the bytes of a UTF-8 character such as "°" would
        // be negative there, fall below 0x20 and be dropped as control characters.
        if (entity != kEntities.end()) {
            out += entity->replacement;
        } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            out += c;
        }
    }
    return out;
}

std::string gpxDocument(const CourseMarks& marks, std::chrono::sys_seconds writtenAt) {
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"molvekan\" xmlns=\"" +
        std::string(kGpxNamespace) + "\" xmlns:" + std::string(kPassPrefix) + "=\"" + std::string(kPassNamespace) +
        "\">\n  <metadata>\n" + element("    ", "name", "molvekan") + element("    ", "time", isoUtc(writtenAt)) +
        passExtension(marks) + "  </metadata>\n";
    for (const CourseMark& mark : marks.marks) document += pointElement("  ", "wpt", mark);
    // The pin is not among marks.marks, so it gets its waypoint here and stays out of the route,
    // which is built from those marks alone.
    if (marks.startLine) document += pointElement("  ", "wpt", pinMark(*marks.startLine));
    return document + routeElement(marks) + "</gpx>\n";
}

}  // namespace molvekan

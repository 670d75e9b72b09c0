/*
 * Measures the geodesic from a mark's intended position to the one reported and words the result
 * in German. markNamed and nearestMark answer with an index into a list such as checkableMarks
 * makes, while markCheckLine follows the pointer in MarkCheck. That pointer must not be null, and
 * the mark behind it must still exist when the line is made.
 */
#include "course/mark_check.h"

#include <cmath>
#include <cstdio>

#include "course/decimal_text.h"
#include "course/position_text.h"
#include "course/variation.h"

namespace molvekan {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "085°": whole degrees, three digits, 359.5 and more as 000°.
std::string wholeBearing(double degrees) {
    long rounded = std::lround(degrees);
    // Only one turn is taken off, after rounding, so the bearing must come in between 0 and 360.
    if (rounded >= 360) rounded -= 360;
    char text[24];
    std::snprintf(text, sizeof text, "%03ld\u00B0", rounded);
    return text;
}

std::string moveText(const MarkCheck& check, double bearing) {
    std::string text = "nach " + wholeBearing(bearing) + " (rw)";
    // Starts from the unrounded true bearing, so the magnetic one is rounded only once.
    if (check.variationEast) text += ", " + wholeBearing(magneticBearing(bearing, *check.variationEast)) + " (mw)";
    return text;
}

std::string positionsText(const MarkCheck& check) {
    // The reported angle goes in whole as the first value, with 0 as the second, so positionText
    // words both positions alike.
    const StoredPosition at{{check.at.latitude, 0}, {check.at.longitude, 0}};
    std::string text = "(Soll " + positionText(check.mark->position) + ", Ist " + positionText(at);
    if (!check.measured.empty()) text += " " + check.measured;
    return text + ")";
}

GeodesicLine lineBetween(const StoredPosition& from, const GpsFix& to) {
    return geodesicInverse(decimalDegrees(from.latitude), decimalDegrees(from.longitude), to.latitude, to.longitude);
}

}  // namespace

std::vector<CheckedMark> checkableMarks(const CourseMarks& marks) {
    std::vector<CheckedMark> checkable;
    for (const CourseMark& mark : marks.marks) checkable.push_back({mark.name, mark.position});
    if (marks.startLine) checkable.push_back({std::string(kPinName), marks.startLine->pin});
    return checkable;
}

std::optional<std::size_t> markNamed(const std::vector<CheckedMark>& marks, std::string_view name) {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::string& own = marks[i].name;
        bool same = own.size() == name.size();
        // Only the name asked for is raised to capitals, so the marks' own names must already be
        // in them. Equal sizes, checked first, keep name[c] in range.
        for (std::size_t c = 0; same && c < own.size(); ++c) same = upper(name[c]) == own[c];
        if (same) return i;
    }
    return std::nullopt;
}

// An empty list also gives 0, so the caller must have at least one mark before using the index. At
// equal distance the earlier mark stays.
std::size_t nearestMark(const std::vector<CheckedMark>& marks, const GpsFix& at) {
    std::size_t nearest = 0;
    double shortest = INFINITY;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double metres = lineBetween(marks[i].position, at).metres;
        if (metres < shortest) {
            shortest = metres;
            nearest = i;
        }
    }
    return nearest;
}

std::optional<double> parseTolerance(std::string_view text) { return plainDecimal(text); }

std::string markCheckLine(const MarkCheck& check) {
    const GeodesicLine off = lineBetween(check.mark->position, check.at);
    // With a tolerance of 20, 20.4 m rounds to 20 and lies within, 20.5 m rounds to 21 and lies
    // outside.
    const long metres = std::lround(off.metres);
    const std::string verdict =
        (static_cast<double>(metres) <= check.toleranceMetres ? "innerhalb " : "au\u00DFerhalb ") +
        decimalText(check.toleranceMetres) + " m";
    std::string line = check.mark->name + " liegt " + std::to_string(metres) + " m";
    // At 0 m a direction would mean nothing, so the bearing and the move are left out.
    if (metres == 0) return line + " vom Soll, " + verdict + " " + positionsText(check);
    const StoredPosition& should = check.mark->position;
    // The way back is solved on its own, not taken as the first bearing plus 180, because a
    // geodesic's bearing changes along its length.
    const double back = geodesicInverse(check.at.latitude, check.at.longitude, decimalDegrees(should.latitude),
                                        decimalDegrees(should.longitude))
                            .bearing;
    return line + " in " + wholeBearing(off.bearing) + " vom Soll: " + std::to_string(metres) + " m " +
           moveText(check, back) + " versetzen, " + verdict + " " + positionsText(check);
}

std::string fixesText(const FixMean& mean) {
    // After "aus" German needs the dative "Fixen", unlike the "Fixe" of gpsStartNote.
    return "aus " + std::to_string(mean.fixes) + (mean.fixes == 1 ? " Fix, " : " Fixen, ") + scatterText(mean);
}

}  // namespace molvekan

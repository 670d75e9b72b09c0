/*
 * Formats bearings and lengths into padded cells, and CardText joins the cells into rows that it
 * appends to one growing string. Heading, way rows and totals must agree on the same widths and on
 * whether a variation is set, since nothing else keeps the columns under one another.
 */
#include "course/card_table.h"

#include <cmath>
#include <cstdio>

#include "course/course_marks.h"
#include "course/variation.h"

namespace molvekan {
namespace {

constexpr std::size_t kLabelWidth = 15;   // "  START → MARK1"
constexpr std::size_t kBearingWidth = 8;  // "  000.0°"
constexpr std::size_t kRangeWidth = 9;    // "     1.00" and "     1853"
constexpr const char* kNoBearing = "\u2013";

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so an arrow of three bytes
    // counts as one character.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string padLeft(const std::string& text, std::size_t width) {
    const std::size_t have = characters(text);
    // Text that already fills the width still gets one blank, so that it cannot run into the cell
    // before it; the row then grows wider instead of losing digits.
    return have >= width ? " " + text : std::string(width - have, ' ') + text;
}

std::string fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string lengthCells(double metres) {
    return padLeft(fixed(metres / CourseMarks::kMetresPerSeaMile, 2), kRangeWidth) +
           padLeft(fixed(metres, 0), kRangeWidth);
}

}  // namespace

std::string bearingText(double degrees) {
    // Rounding comes before the wrap: 359.96 gives 3600 tenths, which wraps to 0. Formatting the
    // degrees directly would print 360.0.
    double tenths = std::round(degrees * 10);
    if (tenths >= 3600) tenths -= 3600;
    char text[24];
    std::snprintf(text, sizeof text, "%05.1f\u00B0", tenths / 10);
    return text;
}

// Uses the same formatting as the metres column, so the dash appears exactly where that column
// reads 0, as for 0.4 m.
bool showsNoLength(double metres) { return fixed(metres, 0) == "0"; }

std::string padRight(std::string text, std::size_t width) {
    const std::size_t have = characters(text);
    return have >= width ? text : text + std::string(width - have, ' ');
}

void CardText::line(const std::string& text) { text_ += text + "\n"; }

void CardText::tableHeading(std::string_view title) {
    std::string row = padRight(std::string(title), kLabelWidth) + padLeft("rw", kBearingWidth);
    if (variation_) row += padLeft("mw", kBearingWidth);
    line(row + padLeft("sm", kRangeWidth) + padLeft("m", kRangeWidth));
}

std::string CardText::bearingCells(double bearing, double metres) const {
    const bool hasBearing = !showsNoLength(metres);
    std::string cells = padLeft(hasBearing ? bearingText(bearing) : kNoBearing, kBearingWidth);
    if (variation_) {
        cells += padLeft(hasBearing ? bearingText(magneticBearing(bearing, *variation_)) : kNoBearing, kBearingWidth);
    }
    return cells;
}

void CardText::wayRow(const std::string& label, double bearing, double metres) {
    line(padRight(label, kLabelWidth) + bearingCells(bearing, metres) + lengthCells(metres));
}

void CardText::totalRow(const std::string& label, double metres) {
    // The label is widened over the bearing columns, to 15 + 2 * 8 = 31 characters with a
    // variation and 23 without, which puts the lengths under those of the way rows.
    const std::size_t bearings = variation_ ? 2 : 1;
    line(padRight(label, kLabelWidth + bearings * kBearingWidth) + lengthCells(metres));
}

void CardText::legend() {
    line(variation_ ? "rw rechtweisend, mw missweisend, sm Seemeilen, m Meter"
                    : "rw rechtweisend, sm Seemeilen, m Meter");
}

}  // namespace molvekan

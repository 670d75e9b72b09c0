/*
 * Writes the start line's block: one row in the way table, then labelled lines for the pin, the
 * length, the bias and the middle. The length passes through metresText wherever it is given in
 * metres outside the table, so its rounding is the same there.
 */
#include "course/start_line_block.h"

#include <cmath>
#include <cstdio>

#include "course/decimal_text.h"
#include "course/position_text.h"

namespace molvekan {
namespace {

constexpr std::size_t kLabelWidth = 26;  // "  Kurs von (0) nach (1)   ", as the entries have it

void labelled(CardText& card, std::string_view label, const std::string& text) {
    card.line(padRight("  " + std::string(label), kLabelWidth) + text);
}

std::string lengthText(const StartLine& line) {
    const std::string fleet = fleetLengthText(line.settings);
    // An empty fleet text marks a length that was given directly, with no calculation to show.
    return metresText(line.metres) + (fleet.empty() ? " (vorgegeben)" : " = " + fleet);
}

std::string biasText(double bias) {
    // The words below carry the direction, so the number is shown without its sign.
    const std::string degrees = decimalText(std::fabs(bias)) + "\u00B0";
    if (bias > 0) return degrees + " nach Luv (Pinende bevorzugt)";
    if (bias < 0) return degrees + " nach Lee (Startschiff bevorzugt)";
    return degrees + " (rechtwinklig zum Kurs)";
}

}  // namespace

std::string metresText(double metres) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", metres);
    std::string shown = text;
    // Cut after rounding, so 126.04 becomes "126.0" and then "126", while 33.33 stays "33.3".
    if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
    return shown + " m";
}

void writeStartLine(CardText& card, const StartLine& line) {
    card.tableHeading("Startlinie");
    card.wayRow("  START \u2192 " + std::string(kPinName), line.bearing, line.metres);
    labelled(card, kPinName, latitudeText(line.pin.latitude) + "   " + longitudeText(line.pin.longitude));
    labelled(card, "L\u00E4nge", lengthText(line));
    labelled(card, "Drehung", biasText(line.settings.bias));
    labelled(card, "Linienmitte", "eine halbe Linie (" + metresText(line.metres / 2) + ") an Backbord von START");
}

}  // namespace molvekan

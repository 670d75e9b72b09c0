/*
 * Composes the course card as German UTF-8 text: the entries, the positions, then the tables of
 * legs from the start and round the loop. CardWriter collects the lines and fixes the column
 * layout, and the section writers feed it in the order they are to appear. Whether a variation is
 * given decides on the magnetic column, and the headings, leg rows, total row and legend all
 * follow that same choice. For marks that could not be placed, a separate function supplies a
 * one-line explanation instead.
 */
#include "platform/course_card.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/entered_number.h"
#include "platform/position_text.h"
#include "platform/start_entry_note.h"
#include "platform/utc_text.h"
#include "platform/variation.h"

namespace molvekan {
namespace {

// Widths count characters rather than bytes, since the arrow, dash and degree sign take several
// bytes each in UTF-8.
constexpr std::size_t kLabelWidth = 15;   // "  START → MARK1"
constexpr std::size_t kBearingWidth = 8;  // "  000.0°"
constexpr std::size_t kRangeWidth = 9;    // "     1.00" and "     1853"

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of an arrow
    // count as one character.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Text that is too long is kept whole and pushes the later columns right; nothing is cut off.
std::string padRight(std::string text, std::size_t width) {
    const std::size_t have = characters(text);
    return have >= width ? text : text + std::string(width - have, ' ');
}

std::string padLeft(const std::string& text, std::size_t width) {
    const std::size_t have = characters(text);
    // Unlike padRight, this puts a blank before text that fills or exceeds the width, so two
    // neighbouring columns never run together.
    return have >= width ? " " + text : std::string(width - have, ' ') + text;
}

std::string bearingText(double degrees) {
    double tenths = std::round(degrees * 10);
    // The wrap follows the rounding, because rounding itself can reach the full circle: 359.96
    // becomes 3600 tenths and is shown as 000.0, not 360.0. One subtraction is enough for bearings
    // up to 360.
    if (tenths >= 3600) tenths -= 3600;
    char text[24];
    std::snprintf(text, sizeof text, "%05.1f\u00B0", tenths / 10);
    return text;
}

std::string fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// One card at work: the variation it was asked for and the lines so far.
class CardWriter {
public:
    explicit CardWriter(std::optional<double> variation) : variation_(variation) {}

    void line(const std::string& text = "") { text_ += text + "\n"; }

    void tableHeading(const char* title) {
        std::string row = padRight(title, kLabelWidth) + padLeft("rw", kBearingWidth);
        if (variation_) row += padLeft("mw", kBearingWidth);
        line(row + padLeft("sm", kRangeWidth) + padLeft("m", kRangeWidth));
    }

    // A leg: its marks, its bearings (a dash for a leg of no length) and its length.
    void legRow(const CourseMarks& marks, const CourseLeg& leg) {
        const std::string label = "  " + marks.marks[leg.from].name + " \u2192 " + marks.marks[leg.to].name;
        // Two marks at the same place have no direction between them, so both bearing columns take
        // a dash and keep their width.
        const bool hasBearing = leg.metres > 0;
        std::string row =
            padRight(label, kLabelWidth) + padLeft(hasBearing ? bearingText(leg.bearing) : "\u2013", kBearingWidth);
        if (variation_) {
            row +=
                padLeft(hasBearing ? bearingText(magneticBearing(leg.bearing, *variation_)) : "\u2013", kBearingWidth);
        }
        line(row + lengthCells(leg.metres));
    }

    void totalRow(const char* label, double metres) {
        // The total has no bearing, so its label is widened over those columns: 23 characters
        // without a variation, 31 with one. That keeps the lengths under those of the legs.
        const std::size_t bearings = variation_ ? 2 : 1;
        line(padRight(std::string("  ") + label, kLabelWidth + bearings * kBearingWidth) + lengthCells(metres));
    }

    std::string text() const { return text_; }

private:
    static std::string lengthCells(double metres) {
        return padLeft(fixed(metres / CourseMarks::kMetresPerSeaMile, 2), kRangeWidth) +
               padLeft(fixed(metres, 0), kRangeWidth);
    }

    std::optional<double> variation_;
    std::string text_;
};

void writeEntries(CardWriter& card, const CourseMarks& marks, std::optional<double> variation) {
    // Relies on the start being the first mark.
    const StoredPosition& start = marks.marks[0].position;
    card.line("Eingabe");
    card.line("  Start (0)               Breite " + enteredNumber(start.latitude.degrees) + "\u00B0 " +
              enteredNumber(start.latitude.minutes) + "'  L\u00E4nge " + enteredNumber(start.longitude.degrees) +
              "\u00B0 " + enteredNumber(start.longitude.minutes) + "'");
    card.line("  Kurs von (0) nach (1)   " + enteredNumber(marks.course) + "\u00B0");
    card.line("  L\u00E4nge von (0) nach (1)  " + enteredNumber(marks.legLength) + " sm");
    if (variation) card.line("  Missweisung             " + variationText(*variation));
    for (const StartEntryNote& note : startEntryNotes(start)) {
        // A note with advice takes two lines, joined by a semicolon and a deeper indent; one
        // without stands alone.
        if (!note.advice) {
            card.line("  " + note.taken);
            continue;
        }
        card.line("  " + note.taken + ";");
        card.line("    " + *note.advice);
    }
}

void writePositions(CardWriter& card, const CourseMarks& marks) {
    card.line("Positionen (WGS84)");
    for (const CourseMark& mark : marks.marks) {
        card.line("  " + padRight(mark.name, 6) + "  " + latitudeText(mark.position.latitude) + "   " +
                  longitudeText(mark.position.longitude));
    }
}

void writeLegs(CardWriter& card, const CourseMarks& marks) {
    card.tableHeading("Vom Start");
    for (const CourseLeg& leg : marks.fromStart) card.legRow(marks, leg);
    card.line();
    card.tableHeading("Bahn");
    for (const CourseLeg& leg : marks.loop) card.legRow(marks, leg);
    card.totalRow("Runde", marks.loopMetres());
}

}  // namespace

std::string courseCard(const CourseMarks& marks, std::optional<double> variationEast,
                       std::chrono::sys_seconds writtenAt) {
    // The writer and writeEntries must get the same variation, or the card could show a magnetic
    // column without naming the variation used.
    CardWriter card(variationEast);
    card.line("Bahnmarken-Karte, Olympisches Trapez");
    card.line("molvekan, " + readableUtc(writtenAt));
    card.line();
    writeEntries(card, marks, variationEast);
    card.line();
    writePositions(card, marks);
    card.line();
    writeLegs(card, marks);
    card.line();
    card.line(variationEast ? "rw rechtweisend, mw missweisend, sm Seemeilen, m Meter"
                            : "rw rechtweisend, sm Seemeilen, m Meter");
    return card.text();
}

std::string withheldCardLine(const CourseMarks& marks) {
    // An empty text means that nothing stands in the way of a card. Past this point beyondPole is
    // taken to hold the index of the offending mark, so placed() must be tested before it is read.
    // courseCard makes no such test itself.
    if (marks.placed()) return "";
    const CourseMark& mark = marks.marks[*marks.beyondPole];
    char text[112];
    // The latitude is given to six significant digits, so 90.01234 appears as 90.0123. Text beyond
    // the buffer would be cut, not written past its end.
    std::snprintf(text, sizeof text, "Keine Karte: %s liegt jenseits des Pols, auf %.6g\u00B0 Breite",
                  mark.name.c_str(), decimalDegrees(mark.position.latitude));
    return text;
}

}  // namespace molvekan

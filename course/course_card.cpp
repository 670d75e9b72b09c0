/*
 * Composes the German card by passing one CardText through the section writers in printed order,
 * so the order of calls in courseCard is the order on paper. The writers share that CardText and
 * the CourseMarks record, which they read without changing. The sections' blank lines are set by
 * courseCard, so a writer can be used elsewhere without bringing its own spacing.
 */
#include "course/course_card.h"

#include <cstdio>

#include "course/card_table.h"
#include "course/entered_number.h"
#include "course/entry_echo_note.h"
#include "course/position_text.h"
#include "course/start_entry_note.h"
#include "course/start_line_block.h"
#include "course/utc_text.h"
#include "course/variation.h"

namespace molvekan {
namespace {

void writeEntries(CardText& card, const CourseMarks& marks) {
    card.line("Eingabe");
    card.line(startEntryLine(marks));
    if (!marks.startFrom.empty()) card.line("  " + marks.startFrom);
    card.line("  Kurs von (0) nach (1)   " + enteredNumber(marks.course) + "\u00B0");
    card.line("  L\u00E4nge von (0) nach (1)  " + enteredNumber(marks.legLength) + " sm");
    writeVariationAndStartNotes(card, marks);
    for (const std::string& note : entryEchoNotes(marks)) card.line("  " + note);
}

void writePositions(CardText& card, const CourseMarks& marks) {
    card.line("Positionen (WGS84)");
    for (const CourseMark& mark : marks.marks) {
        // Mark names have at most 6 characters, so padding to 6 lines up the latitudes.
        card.line("  " + padRight(mark.name, 6) + "  " + latitudeText(mark.position.latitude) + "   " +
                  longitudeText(mark.position.longitude));
    }
}

void writeLoop(CardText& card, const CourseMarks& marks) {
    card.tableHeading("Bahn");
    for (const CourseLeg& leg : marks.loop) card.wayRow(legLabel(marks, leg), leg.bearing, leg.metres);
    card.totalRow("  Runde", marks.loopMetres());
}

}  // namespace

std::string startEntryLine(const CourseMarks& marks) {
    // Index 0 is START. Degrees and minutes are repeated as two separate numbers, each with its
    // own sign, instead of being joined into decimal degrees.
    const StoredPosition& start = marks.marks[0].position;
    return "  Start (0)               Breite " + enteredNumber(start.latitude.degrees) + "\u00B0 " +
           enteredNumber(start.latitude.minutes) + "'  L\u00E4nge " + enteredNumber(start.longitude.degrees) +
           "\u00B0 " + enteredNumber(start.longitude.minutes) + "'";
}

void writeVariationAndStartNotes(CardText& card, const CourseMarks& marks) {
    if (card.variation()) card.line("  Missweisung             " + variationText(*card.variation()));
    for (const StartEntryNote& note : startEntryNotes(marks.marks[0].position)) {
        // A note without advice is complete in one line; with advice, a semicolon ends the first
        // line and the advice follows, indented deeper.
        if (!note.advice) {
            card.line("  " + note.taken);
            continue;
        }
        card.line("  " + note.taken + ";");
        card.line("    " + *note.advice);
    }
}

std::string legLabel(const CourseMarks& marks, const CourseLeg& leg) {
    // The legs hold indices into marks. A label such as "  START → MARK1" is 15 characters long
    // and just fills the label column of the way rows.
    return "  " + marks.marks[leg.from].name + " \u2192 " + marks.marks[leg.to].name;
}

void writeFromStart(CardText& card, const CourseMarks& marks) {
    card.tableHeading("Vom Start");
    for (const CourseLeg& leg : marks.fromStart) card.wayRow(legLabel(marks, leg), leg.bearing, leg.metres);
}

// The marks must be placed because courseMarks leaves the legs at their defaults otherwise: from
// and to would both be 0, and the rows would read START → START with no length.
std::string courseCard(const CourseMarks& marks, std::optional<double> variationEast,
                       std::chrono::sys_seconds writtenAt) {
    CardText card(variationEast);
    card.line("Bahnmarken-Karte, Olympisches Trapez");
    card.line("molvekan, " + readableUtc(writtenAt));
    card.line();
    writeEntries(card, marks);
    card.line();
    writePositions(card, marks);
    card.line();
    // The blank line belongs to the optional section, so a card without a start line does not get
    // two in a row.
    if (marks.startLine) {
        writeStartLine(card, *marks.startLine);
        card.line();
    }
    writeFromStart(card, marks);
    card.line();
    writeLoop(card, marks);
    card.line();
    card.legend();
    return card.text();
}

std::string withheldCardLine(const CourseMarks& marks) {
    // This test must come first, as beyondPole holds no index for placed marks and is dereferenced
    // below.
    if (marks.placed()) return "";
    const CourseMark& mark = marks.marks[*marks.beyondPole];
    char text[112];
    // Six significant digits: a latitude of 91 degrees 1 minute, 91.01666..., is written as
    // 91.0167.
    std::snprintf(text, sizeof text, "Keine Karte: %s liegt jenseits des Pols, auf %.6g\u00B0 Breite",
                  mark.name.c_str(), decimalDegrees(mark.position.latitude));
    return text;
}

}  // namespace molvekan

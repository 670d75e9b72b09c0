/*
 * Writes the card from top to bottom into one CardText, each section by its own function, with the
 * blank lines between sections set in relayCard. Old and new marks are paired by index, so both
 * courses must hold them in the same order, START first. The variation is handed to the CardText
 * once, and the board reads it back from there. The signs for turn and length arrive already
 * decided in the CourseBoard; here they are only put into words, while the board's bearing is
 * worked out from the new first leg.
 */
#include "course/relay_card.h"

#include <cmath>
#include <cstdio>

#include "course/card_table.h"
#include "course/course_card.h"
#include "course/entered_number.h"
#include "course/position_text.h"
#include "course/start_line_block.h"
#include "course/utc_text.h"
#include "course/variation.h"

namespace molvekan {
namespace {

// "  MARK1   " before a position, so that old and new stand in columns of their own.
constexpr std::size_t kMarkColumn = 10;
// A position takes 28 characters (12 for the latitude, 3 blanks, 13 for the longitude), which
// leaves three blanks before the new one.
constexpr std::size_t kPositionColumn = 31;
// As wide as the labels of the course and length entries, so the board's values stand in the same
// column as theirs.
constexpr std::size_t kBoardLabelWidth = 26;

std::string positionCells(const StoredPosition& position) {
    return latitudeText(position.latitude) + "   " + longitudeText(position.longitude);
}

std::string degreesText(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f\u00B0", degrees);
    return text;
}

void writeEntries(CardText& card, const CourseMarks& laid, const CourseMarks& relaid) {
    card.line("Eingabe");
    // The start is the same before and after, so it is written once, without an arrow.
    card.line(startEntryLine(relaid));
    card.line("  Kurs von (0) nach (1)   " + enteredNumber(laid.course) + "\u00B0 \u2192 " +
              enteredNumber(relaid.course) + "\u00B0");
    card.line("  L\u00E4nge von (0) nach (1)  " + enteredNumber(laid.legLength) + " sm \u2192 " +
              enteredNumber(relaid.legLength) + " sm");
    writeVariationAndStartNotes(card, relaid);
}

void writePositions(CardText& card, const CourseMarks& laid, const CourseMarks& relaid) {
    card.line("Positionen (WGS84)");
    card.line(padRight("", kMarkColumn) + padRight("alt", kPositionColumn) + "neu");
    for (std::size_t i = 0; i < laid.marks.size(); ++i) {
        const std::string old = positionCells(laid.marks[i].position);
        // Index 0 is START, which stays where it is; the word says so more plainly than the same
        // position twice.
        const std::string now = i == 0 ? "bleibt" : positionCells(relaid.marks[i].position);
        card.line(padRight("  " + laid.marks[i].name, kMarkColumn) + padRight(old, kPositionColumn) + now);
    }
    // A pin row needs both an old and a new pin; with one of them missing there is nothing to
    // compare.
    if (laid.startLine && relaid.startLine) {
        card.line(padRight("  " + std::string(kPinName), kMarkColumn) +
                  padRight(positionCells(laid.startLine->pin), kPositionColumn) + positionCells(relaid.startLine->pin));
    }
}

void writeMoves(CardText& card, const CourseMarks& laid, const CourseMarks& relaid) {
    card.tableHeading("Versetzen");
    // Begins at 1 because START does not move.
    for (std::size_t i = 1; i < laid.marks.size(); ++i) {
        // The order of the arguments matters: from old to new gives the bearing the mark boat has
        // to take.
        const GeodesicLine line = geodesicBetween(laid.marks[i].position, relaid.marks[i].position);
        card.wayRow("  " + laid.marks[i].name, line.bearing, line.metres);
    }
    if (laid.startLine && relaid.startLine) {
        const GeodesicLine line = geodesicBetween(laid.startLine->pin, relaid.startLine->pin);
        card.wayRow("  " + std::string(kPinName), line.bearing, line.metres);
    }
}

std::string boardBearing(const CourseMarks& relaid, const std::optional<double>& variation) {
    const CourseLeg& first = relaid.fromStart[0];
    // A leg shown without length has no direction worth putting on a board, so a dash and the
    // reason take the bearing's place.
    if (showsNoLength(first.metres)) return "\u2013 (erster Schenkel ohne L\u00E4nge)";
    const double bearing = variation ? magneticBearing(first.bearing, *variation) : first.bearing;
    double whole = std::round(bearing);
    // Wrapped after rounding, not before: 359.7 rounds to 360 and must appear as "000°".
    if (whole >= 360) whole -= 360;
    char text[32];
    std::snprintf(text, sizeof text, "%03.0f\u00B0", whole);
    // The suffix tells the crew which north the number refers to, so it must follow the same
    // condition as the bearing above.
    return std::string(text) + (variation ? " mw" : " rw (rechtweisend: keine Missweisung angegeben)");
}

std::string boardTurn(const CourseBoard& board) {
    const std::string size = degreesText(board.turnDegrees);
    switch (board.turn) {
        case TurnSign::Starboard:
            return "gr\u00FCnes Dreieck: " + size + " nach Steuerbord" +
                   (board.bothWaysEqual ? " (beide Wege gleich lang)" : "");
        case TurnSign::Port: return "rotes Rechteck: " + size + " nach Backbord";
        // Leaves the switch for the shared return below, which still states the size of the turn
        // although no sign is shown.
        case TurnSign::None: break;
    }
    return "kein Zeichen (" + size + ", unter 0.5\u00B0)";
}

std::string boardLength(const CourseBoard& board) {
    // The two lengths are inserted as the texts the board brings, without rounding them again, so
    // the card shows the very figures that were compared.
    const std::string lengths = board.newLength + " sm statt " + board.oldLength + " sm";
    switch (board.length) {
        case LengthSign::Longer: return "+ (l\u00E4nger: " + lengths + ")";
        case LengthSign::Shorter: return "\u2212 (k\u00FCrzer: " + lengths + ")";
        case LengthSign::None: break;
    }
    return "kein Zeichen (gleich lang: " + board.newLength + " sm)";
}

void writeBoard(CardText& card, const CourseMarks& relaid, const CourseBoard& board) {
    card.line("Kurstafel");
    card.line(padRight("  Kurs zur Marke 1", kBoardLabelWidth) + boardBearing(relaid, card.variation()));
    card.line(padRight("  Kurs\u00E4nderung", kBoardLabelWidth) + boardTurn(board));
    card.line(padRight("  L\u00E4nge", kBoardLabelWidth) + boardLength(board));
}

}  // namespace

std::string relayCard(const CourseMarks& laid, const CourseMarks& relaid, const CourseBoard& board,
                      std::optional<double> variationEast, std::chrono::sys_seconds writtenAt) {
    CardText card(variationEast);
    card.line("Bahnmarken verlegen, Olympisches Trapez");
    card.line("molvekan, " + readableUtc(writtenAt));
    card.line();
    writeEntries(card, laid, relaid);
    card.line();
    writePositions(card, laid, relaid);
    card.line();
    writeMoves(card, laid, relaid);
    card.line();
    writeFromStart(card, relaid);
    card.line();
    // The new line alone decides this block, unlike the pin's rows above. Its blank line belongs
    // to the condition, or a card without a line would have two in a row.
    if (relaid.startLine) {
        writeStartLine(card, *relaid.startLine);
        card.line();
    }
    writeBoard(card, relaid, board);
    card.line();
    card.legend();
    return card.text();
}

}  // namespace molvekan

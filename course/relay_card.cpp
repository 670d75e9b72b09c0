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

constexpr double kSmallestTurn = 0.5;
// "  MARK1   " before a position, so that old and new stand in columns of their own.
constexpr std::size_t kMarkColumn = 10;
constexpr std::size_t kPositionColumn = 31;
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
        const std::string now = i == 0 ? "bleibt" : positionCells(relaid.marks[i].position);
        card.line(padRight("  " + laid.marks[i].name, kMarkColumn) + padRight(old, kPositionColumn) + now);
    }
    if (laid.startLine && relaid.startLine) {
        card.line(padRight("  " + std::string(kPinName), kMarkColumn) +
                  padRight(positionCells(laid.startLine->pin), kPositionColumn) + positionCells(relaid.startLine->pin));
    }
}

void writeMoves(CardText& card, const CourseMarks& laid, const CourseMarks& relaid) {
    card.tableHeading("Versetzen");
    for (std::size_t i = 1; i < laid.marks.size(); ++i) {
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
    if (first.metres <= 0) return "\u2013 (erster Schenkel ohne L\u00E4nge)";
    const double bearing = variation ? magneticBearing(first.bearing, *variation) : first.bearing;
    double whole = std::round(bearing);
    if (whole >= 360) whole -= 360;
    char text[32];
    std::snprintf(text, sizeof text, "%03.0f\u00B0", whole);
    return std::string(text) + (variation ? " mw" : " rw (rechtweisend: keine Missweisung angegeben)");
}

std::string boardTurn(const CourseMarks& laid, const CourseMarks& relaid) {
    const double turn = courseTurn(laid.course, relaid.course);
    const std::string even = std::fabs(turn) == 180 ? " (beide Wege gleich lang)" : "";
    switch (turnSign(laid.course, relaid.course)) {
        case TurnSign::Starboard:
            return "gr\u00FCnes Dreieck: " + degreesText(std::fabs(turn)) + " nach Steuerbord" + even;
        case TurnSign::Port: return "rotes Rechteck: " + degreesText(std::fabs(turn)) + " nach Backbord";
        case TurnSign::None: break;
    }
    return "kein Zeichen (" + degreesText(std::fabs(turn)) + ", unter 0.5\u00B0)";
}

std::string boardLength(const CourseMarks& laid, const CourseMarks& relaid) {
    const std::string lengths = enteredNumber(relaid.legLength) + " sm statt " + enteredNumber(laid.legLength) + " sm";
    switch (lengthSign(laid.legLength, relaid.legLength)) {
        case LengthSign::Longer: return "+ (l\u00E4nger: " + lengths + ")";
        case LengthSign::Shorter: return "\u2212 (k\u00FCrzer: " + lengths + ")";
        case LengthSign::None: break;
    }
    return "kein Zeichen (gleich lang: " + enteredNumber(relaid.legLength) + " sm)";
}

void writeBoard(CardText& card, const CourseMarks& laid, const CourseMarks& relaid) {
    card.line("Kurstafel");
    card.line(padRight("  Kurs zur Marke 1", kBoardLabelWidth) + boardBearing(relaid, card.variation()));
    card.line(padRight("  Kurs\u00E4nderung", kBoardLabelWidth) + boardTurn(laid, relaid));
    card.line(padRight("  L\u00E4nge", kBoardLabelWidth) + boardLength(laid, relaid));
}

}  // namespace

double courseTurn(double oldCourse, double newCourse) {
    double turn = std::fmod(newCourse - oldCourse, 360);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

TurnSign turnSign(double oldCourse, double newCourse) {
    const double turn = courseTurn(oldCourse, newCourse);
    if (std::fabs(turn) < kSmallestTurn) return TurnSign::None;
    return turn > 0 ? TurnSign::Starboard : TurnSign::Port;
}

LengthSign lengthSign(double oldLength, double newLength) {
    if (newLength == oldLength) return LengthSign::None;
    return newLength > oldLength ? LengthSign::Longer : LengthSign::Shorter;
}

std::string relayCard(const CourseMarks& laid, const CourseMarks& relaid, std::optional<double> variationEast,
                      std::chrono::sys_seconds writtenAt) {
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
    if (relaid.startLine) {
        writeStartLine(card, *relaid.startLine);
        card.line();
    }
    writeBoard(card, laid, relaid);
    card.line();
    card.legend();
    return card.text();
}

}  // namespace molvekan

/*
 * Paints the form from tables of texts with fixed places, each group in the colour set before it.
 * The tables hold UTF-8 and pass through code page 437 on the way to the console, so that one
 * character fills one cell. Their rows and columns must agree with those at which the entries are
 * echoed and the results written, because those writes go to fixed places and do not look for the
 * underscores.
 */
#include "calculator/form_screen.h"

#include <array>

#include "console/console.h"
#include "console/cp437_text.h"

namespace molvekan {
namespace {

struct PlacedText {
    int row;
    int column;
    const char* text;  // UTF-8; written as code page 437
};

constexpr int kBoxColumn = 38;

// Seven lines of 43 characters from column 38: each one ends in column 80.
constexpr std::array<PlacedText, 7> kTitleBox{{
    {2, kBoxColumn, "╔═════════════════════════════════════════╗"},
    {3, kBoxColumn, "║           KORVALENSTIMARUD              ║"},
    {4, kBoxColumn, "║          OLYMPISCHES TRAPEZ             ║"},
    {5, kBoxColumn, "║                                         ║"},
    {6, kBoxColumn, "║           VERSION 1.0 - 1994            ║"},
    {7, kBoxColumn, "║          BAHNMARKEN BERECHNEN           ║"},
    {8, kBoxColumn, "╚═════════════════════════════════════════╝"},
}};

// Each label sits just outside the corner of the sketch it names.
constexpr std::array<PlacedText, 4> kMarkLabels{{
    {27, 19, "START (0)"},
    {2, 25, "(1)"},
    {9, 3, "(2)"},
    {20, 3, "(3)"},
}};

// The line end of the confirmation's answer scrolls these rows up by one, so the results for rows
// 15, 17 and 19 are written at rows 14, 16 and 18.
constexpr std::array<PlacedText, 3> kResultLines{{
    {15, 40, "(1)   __ °  __.__ ' N   ___ °  __.__ ' E"},
    {17, 40, "(2)   __ °  __.__ ' N   ___ °  __.__ ' E"},
    {19, 40, "(3)   __ °  __.__ ' N   ___ °  __.__ ' E"},
}};

constexpr std::array<PlacedText, 3> kEntryLines{{
    {23, 40, "(0)   __ °  __.__ ' N   ___ °  __.__ ' E"},
    {25, 40, "KURS  ___ °   von (0) nach (1)"},
    {27, 40, "LÄNGE  _.__  sm  von (0) nach (1)"},
}};

template <std::size_t N>
void writeLines(Console& console, const std::array<PlacedText, N>& lines) {
    for (const PlacedText& line : lines) {
        console.locate(line.row, line.column);
        console.writeLine(cp437Text(line.text));
    }
}

template <std::size_t N>
void writeTexts(Console& console, const std::array<PlacedText, N>& texts) {
    for (const PlacedText& text : texts) {
        console.locate(text.row, text.column);
        // An umlaut takes two bytes in UTF-8: LÄNGE is six bytes in the table but five cells on
        // the screen.
        console.writeText(cp437Text(text.text));
    }
}

// Start (0) at the bottom, mark (1) straight above it, (2) up and to the left, (3) below (2).
void drawCourseSketch(Console& console) {
    // Each lineTo goes on from the point before, so the order of the calls matters; the last one
    // ends at (200, 400), where the first line began, and closes the figure.
    console.drawLine(200, 400, 200, 50);
    console.lineTo(50, 150);
    console.lineTo(50, 300);
    console.lineTo(200, 400);
}

}  // namespace

void drawForm(Console& console) {
    console.setColor(7);
    writeLines(console, kTitleBox);
    console.setColor(1);
    drawCourseSketch(console);
    console.setColor(4);
    writeLines(console, kMarkLabels);
    console.setColor(2);
    console.locate(11, 50);
    console.writeText("KORVALENSTIMARUD");
    console.locate(13, 40);
    console.writeLine(cp437Text("Nr:        Breite           Länge"));
    console.setColor(2);
    writeTexts(console, kResultLines);
    console.setColor(4);
    writeTexts(console, kEntryLines);
}

}  // namespace molvekan

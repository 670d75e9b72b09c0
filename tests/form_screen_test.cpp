// The form screen: the title box, the course sketch, the labels and the form lines, each at its
// place and in its colour, with nothing of the text touching the sketch.
#include <gtest/gtest.h>

#include "calculator/form_screen.h"
#include "tests/support/console_fixture.h"

namespace molvekan::testing {
namespace {

// Draws the form once for each test and then reads back what the console holds. Text and colours
// are checked by row and column, counted in character cells, while the sketch is checked pixel by
// pixel on the surface. Tests only read after the constructor has drawn, so the cursor and the
// current colour are still as the drawing left them.
class FormScreenTest : public ConsoleTest {
protected:
    FormScreenTest() { drawForm(console); }

    // Gives one character per cell, so a run of colours can be compared as one string. A blank
    // cell shows as a dot, as the gap in "START (0)" does in 44444.444.
    std::string colours(int r, int first, int last) const {
        std::string out;
        for (int c = first; c <= last; ++c) out += colour(r, c);
        return out;
    }
};

TEST_F(FormScreenTest, TheTitleBoxFillsColumns38To80InLightGrey) {
    const char* rows[] = {"╔═════════════════════════════════════════╗", "║           KORVALENSTIMARUD              ║",
                          "║          OLYMPISCHES TRAPEZ             ║", "║                                         ║",
                          "║           VERSION 1.0 - 1994            ║", "║          BAHNMARKEN BERECHNEN           ║",
                          "╚═════════════════════════════════════════╝"};
    for (int r = 2; r <= 8; ++r) {
        EXPECT_EQ(cells(r, 38, 80), rows[r - 2]) << r;
        EXPECT_EQ(colour(r, 38), '7');
        EXPECT_EQ(colour(r, 80), '7');
        EXPECT_EQ(cells(r, 28, 37), std::string(10, ' ')) << "the box begins in column 38";
    }
    EXPECT_EQ(cells(3, 50, 65), "KORVALENSTIMARUD");
}

TEST_F(FormScreenTest, TheLabelsAndTheFormLines) {
    EXPECT_EQ(cells(27, 19, 27), "START (0)");
    EXPECT_EQ(cells(2, 25, 27), "(1)");
    EXPECT_EQ(cells(9, 3, 5), "(2)");
    EXPECT_EQ(cells(20, 3, 5), "(3)");
    EXPECT_EQ(colours(27, 19, 27), "44444.444");
    EXPECT_EQ(cells(11, 50, 65), "KORVALENSTIMARUD");
    EXPECT_EQ(colour(11, 50), '2');
    EXPECT_EQ(cells(13, 40, 72), "Nr:        Breite           Länge");
    for (int r : {15, 17, 19}) {
        std::string line = "(0)   __ °  __.__ ' N   ___ °  __.__ ' E ";
        // Rows 15, 17 and 19 give marks 1, 2 and 3; the start has the same layout in row 23 with a
        // 0.
        line[1] = static_cast<char>('0' + (r - 13) / 2);
        EXPECT_EQ(cells(r, 40, 80), line);
        EXPECT_EQ(colour(r, 46), '2');
    }
    EXPECT_EQ(cells(23, 40, 80), "(0)   __ °  __.__ ' N   ___ °  __.__ ' E ");
    EXPECT_EQ(cells(25, 40, 70), "KURS  ___ °   von (0) nach (1) ");
    EXPECT_EQ(cells(27, 40, 73), "LÄNGE  _.__  sm  von (0) nach (1) ");
    // Columns 46 to 50 hold the three places of the course, a blank and the degree sign.
    EXPECT_EQ(colours(25, 46, 50), "444.4");
    EXPECT_EQ(cells(27, 47, 50), "_.__");
}

TEST_F(FormScreenTest, EndsInRedAfterTheLastText) {
    EXPECT_EQ(console.screen().colour, 4);
    EXPECT_EQ(cursorRow(), 27);
    // The closing (1) of the length line ends in column 72, and the cursor stands just after it.
    EXPECT_EQ(cursorColumn(), 73);
}

TEST_F(FormScreenTest, TheSketchIsFourBlueLinesThatNoTextTouches) {
    int blue = 0;
    int rightmost = 0;
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            // Only colour 1 is counted, so text drawn over a line would make the total fall short.
            if (console.surface().at(x, y) != 1) continue;
            ++blue;
            rightmost = std::max(rightmost, x);
        }
    }
    // The right side runs from y = 50 to 400, which is 351 pixels with both ends. Each other side
    // spans 150 steps, so 151 pixels, and the four corners are counted twice: 804 - 4 = 800.
    EXPECT_EQ(blue, 351 + 151 + 151 + 151 - 4) << "four segments sharing their four corners";
    EXPECT_EQ(rightmost, 200);
    // The four corners, then the middle of each slanting side, so that the right count in a wrong
    // shape does not pass.
    for (const auto& [x, y] : {std::pair{200, 400}, {200, 50}, {50, 150}, {50, 300}, {125, 100}, {125, 350}}) {
        EXPECT_EQ(console.surface().at(x, y), 1) << x << "," << y;
    }
}

}  // namespace
}  // namespace molvekan::testing

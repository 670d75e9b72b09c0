// The character screen: glyph cells, the deferred wrap, line ends, the scroll of rows 1 to 29,
// the early line end of writeText, the mode switch and the refused arguments.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_fixture.h"

namespace molvekan::testing {
namespace {

using ScreenTest = ConsoleTest;

// Nothing is called before the checks, so they pin the state in which the fixture hands over the
// console. The last line point is the middle of the 640 by 480 picture.
TEST_F(ScreenTest, SetGraphicsModeStartsWhiteAtTheTopLeft) {
    EXPECT_EQ(console.screen().colour, 15);
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(console.lines().last, (Point{320, 240}));
    EXPECT_EQ(platform.graphicsEntered, 1);
}

TEST_F(ScreenTest, PutCharDrawsTheGlyphInTheCurrentColourAndMovesOn) {
    console.setColor(4);
    console.putChar('A');
    EXPECT_EQ(cells(1, 1, 1), "A");
    EXPECT_EQ(colour(1, 1), '4');
    EXPECT_EQ(cursorColumn(), 2);
}

// Both cells are overwritten after a locate back to column 1. If drawing only added pixels, the
// question mark would show through the space and the underscore would spoil the 7.
TEST_F(ScreenTest, ACharacterReplacesTheWholeCell) {
    console.setColor(1);
    console.putChar('?');
    console.putChar('_');
    console.locate(1, 1);
    console.setColor(15);
    console.putChar(' ');
    console.putChar('7');
    EXPECT_EQ(setPixels(console.surface(), 1, 1), 0);
    EXPECT_EQ(cells(1, 2, 2), "7");
    // Colours read back as one hexadecimal digit, so 15 is F.
    EXPECT_EQ(colour(1, 2), 'F');
}

// Column 81 stands for a full row whose wrap is still due. The next character pays it first: y
// lands at row 6, column 1, which leaves the cursor at column 2.
TEST_F(ScreenTest, ColumnEightyLeavesTheWrapPending) {
    console.locate(5, 80);
    console.putChar('x');
    EXPECT_EQ(cursorRow(), 5);
    EXPECT_EQ(cursorColumn(), 81);
    console.putChar('y');
    EXPECT_EQ(cursorRow(), 6);
    EXPECT_EQ(cursorColumn(), 2);
    EXPECT_EQ(cells(6, 1, 1), "y");
}

// Were the wrap still due after locate, y would land on row 6 instead of at row 5, column 10.
TEST_F(ScreenTest, LocateCancelsAPendingWrap) {
    console.locate(5, 80);
    console.putChar('x');
    console.locate(5, 10);
    console.putChar('y');
    EXPECT_EQ(cursorRow(), 5);
    EXPECT_EQ(cells(5, 10, 10), "y");
}

// The wrap from row 30 scrolls only rows 1 to 29 and continues on row 29. So b appears above a,
// which keeps its place on row 30, and the text on row 1 is gone.
TEST_F(ScreenTest, AWrapOnTheBottomRowScrolls) {
    console.locate(1, 1);
    console.writeText("top");
    console.locate(30, 80);
    console.putChar('a');
    console.putChar('b');
    EXPECT_EQ(cursorRow(), 29);
    EXPECT_EQ(cursorColumn(), 2);
    EXPECT_EQ(cells(29, 1, 1), "b");
    EXPECT_EQ(cells(30, 80, 80), "a");
    EXPECT_EQ(cells(1, 1, 3), "   ");
}

// The flag decides where the marker text from row 2 is looked for afterwards: row 1 after a
// scroll, row 2 without one.
struct NewLineCase {
    int fromRow;
    int toRow;
    bool scrolls;
};

class NewLineTest : public ConsoleTest, public ::testing::WithParamInterface<NewLineCase> {};

TEST_P(NewLineTest, MovesDownOrScrollsRowsOneToTwentyNine) {
    const NewLineCase c = GetParam();
    console.locate(2, 1);
    console.writeText("second");
    // Starting at column 7 makes the return to column 1 visible.
    console.locate(c.fromRow, 7);
    console.newLine();
    EXPECT_EQ(cursorRow(), c.toRow);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(cells(c.scrolls ? 1 : 2, 1, 6), "second");
}

// Row 28 is the last that moves down without a scroll. From 29 the cursor stays on its row, and
// from 30 it goes up to 29; both scroll.
INSTANTIATE_TEST_SUITE_P(Rows, NewLineTest,
                         ::testing::Values(NewLineCase{1, 2, false}, NewLineCase{27, 28, false},
                                           NewLineCase{28, 29, false}, NewLineCase{29, 29, true},
                                           NewLineCase{30, 29, true}));

TEST_F(ScreenTest, TheScrollMovesRowsTwoToTwentyNineAndLeavesRowThirtyAlone) {
    // Labels are padded to five characters, as in "row 9" and "row10", so the same five cells can
    // be compared on every row.
    const auto label = [](int r) { return std::string(r < 10 ? "row " : "row") + std::to_string(r); };
    for (int r = 1; r <= 30; ++r) {
        console.locate(r, 1);
        console.writeText(label(r));
    }
    console.locate(30, 10);
    console.newLine();
    // Row 1 now reads "row 2" and row 28 reads "row29"; the label of row 1 is lost, and row 29
    // comes in blank.
    for (int r = 1; r <= 28; ++r) EXPECT_EQ(cells(r, 1, 5), label(r + 1)) << r;
    EXPECT_EQ(row(29), std::string(80, ' '));
    EXPECT_EQ(cells(30, 1, 5), label(30));
}

// Writing on row 30 causes no scroll by itself; only a wrap or a line end there does. Here 10 + 34
// = 44 stays short of column 81.
TEST_F(ScreenTest, TextOnRowThirtyStaysThereWithoutScrolling) {
    console.locate(1, 1);
    console.writeText("top");
    console.locate(30, 10);
    console.writeText(std::string(34, 'S'));
    EXPECT_EQ(cursorRow(), 30);
    EXPECT_EQ(cursorColumn(), 44);
    EXPECT_EQ(cells(1, 1, 3), "top");
}

// The expected row and start column name a cell that must hold the text's character; the end
// column is the cursor's, where 81 means a wrap is pending.
struct WriteTextCase {
    int column;
    int length;
    int expectRow;
    int expectStartColumn;
    int expectEndColumn;
};

class WriteTextTest : public ConsoleTest, public ::testing::WithParamInterface<WriteTextCase> {};

TEST_P(WriteTextTest, ATextThatFitsOnARowIsNeverSplit) {
    const WriteTextCase c = GetParam();
    console.locate(10, c.column);
    console.writeText(std::string(static_cast<std::size_t>(c.length), 'w'));
    EXPECT_EQ(cells(c.expectRow, c.expectStartColumn, c.expectStartColumn), "w");
    EXPECT_EQ(cursorColumn(), c.expectEndColumn);
}

// From column c a row has 81 - c cells left. Column 75 leaves 6, too few for 10, so the text
// starts on the next row; column 38 leaves exactly 43. A text of 85 exceeds any row, and its last
// 5 characters end with the cursor at column 6.
INSTANTIATE_TEST_SUITE_P(Columns, WriteTextTest,
                         ::testing::Values(WriteTextCase{75, 10, 11, 1, 11},   // moves down first
                                           WriteTextCase{71, 10, 10, 71, 81},  // fits exactly
                                           WriteTextCase{38, 43, 10, 38, 81},  // a title box line
                                           WriteTextCase{1, 85, 11, 1, 6}));   // breaks inside

// At column 81 there are 81 - 81 = 0 cells left, so even a single character goes to the next row.
TEST_F(ScreenTest, AWrapPendingCountsAsNoCellsLeft) {
    console.locate(10, 80);
    console.putChar('a');
    console.writeText("b");
    EXPECT_EQ(cursorRow(), 11);
    EXPECT_EQ(cells(11, 1, 1), "b");
}

// The pending wrap must survive: an empty text neither carries it out nor cancels it.
TEST_F(ScreenTest, AnEmptyTextChangesNothing) {
    console.locate(10, 80);
    console.putChar('a');
    console.writeText("");
    EXPECT_EQ(cursorRow(), 10);
    EXPECT_EQ(cursorColumn(), 81);
}

// The text ends at 38 + 43 = 81 with a wrap pending. The line end replaces that wrap; doing both
// would leave row 3 empty and the cursor on row 4.
TEST_F(ScreenTest, WriteLineAfterAFullRowMovesDownOnlyOnce) {
    console.locate(2, 38);
    console.writeLine(std::string(43, '='));
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(row(3), std::string(80, ' '));
}

TEST_F(ScreenTest, ClearScreenKeepsTheColourAndHomesTheCursor) {
    console.setColor(14);
    console.locate(12, 12);
    console.writeText("text");
    console.clearScreen();
    EXPECT_EQ(console.screen().colour, 14);
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(row(12), std::string(80, ' '));
    // With the surface showing, the platform's text screen is not touched.
    EXPECT_EQ(platform.textScreenClears, 0);
}

// The fixture's console is already in graphics mode, so the count of entries stays at 1 and the
// picture is kept.
TEST_F(ScreenTest, ALaterSetGraphicsModeChangesNothing) {
    console.setColor(14);
    console.locate(7, 9);
    console.writeText("kept");
    console.setGraphicsMode();
    EXPECT_EQ(console.screen().colour, 14);
    EXPECT_EQ(cursorRow(), 7);
    EXPECT_EQ(cursorColumn(), 13);
    EXPECT_EQ(cells(7, 9, 12), "kept");
    EXPECT_EQ(platform.graphicsEntered, 1);
}

// Built without the fixture, because the console must not have entered graphics mode yet.
TEST(ScreenModeTest, ClearScreenBeforeTheSurfaceBlanksTheStartUpScreen) {
    FakePlatform platform;
    Console console(platform);
    console.clearScreen();
    EXPECT_EQ(platform.textScreenClears, 1);
    EXPECT_FALSE(console.graphicsShowing());
}

TEST(ScreenModeTest, NoSurfaceMeansIllegalFunctionCall) {
    FakePlatform platform;
    platform.graphicsAvailable = false;
    Console console(platform);
    EXPECT_EQ(exitStatusOf([&] { console.setGraphicsMode(); }), 5);
    EXPECT_FALSE(console.graphicsShowing());
    EXPECT_NE(platform.standardOutput.find("Illegal function call"), std::string::npos);
}

// The text becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there. The call takes the console as a parameter because the cases are built
// before any fixture exists.
struct BadArgument {
    const char* what;
    std::function<void(Console&)> call;
};

class BadArgumentTest : public ConsoleTest, public ::testing::WithParamInterface<BadArgument> {};

// Position and colour are set away from their starting values first, so a refused call that had
// already changed something would show.
TEST_P(BadArgumentTest, EndsTheRunWithIllegalFunctionCall) {
    console.locate(4, 4);
    console.setColor(2);
    EXPECT_EQ(exitStatusOf([&] { GetParam().call(console); }), 5);
    EXPECT_EQ(cursorRow(), 4);
    EXPECT_EQ(cursorColumn(), 4);
    EXPECT_EQ(console.screen().colour, 2);
    // Searching backwards from position 0 can match only at the start, so the output must begin
    // with this message; the address after it is left open.
    EXPECT_EQ(platform.standardOutput.rfind("\nIllegal function call in module MOLVEKAN at address ", 0), 0u);
}

// Each value lies one step outside its range. Column 81 is refused here although the cursor itself
// reaches it while a wrap is pending.
INSTANTIATE_TEST_SUITE_P(Calls, BadArgumentTest,
                         ::testing::Values(BadArgument{"colour16", [](Console& c) { c.setColor(16); }},
                                           BadArgument{"colourMinus1", [](Console& c) { c.setColor(-1); }},
                                           BadArgument{"row31", [](Console& c) { c.locate(31, 1); }},
                                           BadArgument{"row0", [](Console& c) { c.locate(0, 5); }},
                                           BadArgument{"column81", [](Console& c) { c.locate(1, 81); }},
                                           BadArgument{"column0", [](Console& c) { c.locate(1, 0); }}),
                         [](const ::testing::TestParamInfo<BadArgument>& test) {
                             return std::string(test.param.what);
                         });

}  // namespace
}  // namespace molvekan::testing

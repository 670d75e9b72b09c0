// The terminal renderer: what a frame puts on a terminal (read back through a small model of
// one that knows exactly the sequences the renderer may use, and fails on anything else), and how
// few bytes it takes: only changed cells, colours and cursor moves only where needed, a scroll of
// the viewport as the terminal's own scroll; centring, the cursor's colour, the too-small message,
// and the start-up screen kept in the scrollback.
#include "platform/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "calculator/program_flow.h"
#include "platform/cp437.h"
#include "platform/terminal/terminal_mode.h"
#include "platform/terminal/terminal_signals.h"
#include "tests/support/console_fixture.h"
#include "tests/support/edit_frames.h"
#include "tests/support/frame_floor.h"
#include "tests/support/rendering_platform.h"
#include "tests/support/terminal_model.h"

namespace molvekan::testing {
namespace {

std::u32string ascii(std::string_view text) { return std::u32string(text.begin(), text.end()); }

std::string errorsOf(const TerminalModel& model) {
    std::string all;
    for (const std::string& e : model.errors()) all += "\n  " + e;
    return all;
}

class TerminalRendererTest : public ConsoleTest {
protected:
    void TearDown() override { EXPECT_TRUE(model.errors().empty()) << errorsOf(model); }

    // One frame of the console's current picture; the bytes are also played on the model.
    std::string frame(TerminalRenderer& renderer, const CursorOverlay& cursor = {}) {
        return frameOf(renderer, console.surface(), cursor, model);
    }
    static std::string frameOf(TerminalRenderer& renderer, const Surface& surface, const CursorOverlay& cursor,
                               TerminalModel& on) {
        renderer.setPicture(surface, cursor);
        std::string out;
        renderer.render(out);
        on.apply(out);
        return out;
    }
    void write(int row, int column, int colour, std::string_view text) {
        console.locate(row, column);
        console.setColor(colour);
        console.writeText(text);
    }

    TerminalRenderer sixteen{testFont(), ColourDepth::Sixteen};
    TerminalRenderer trueColour{testFont(), ColourDepth::TrueColour};
    TerminalModel model;
};

TEST_F(TerminalRendererTest, TheFirstFrameErasesToBlackAndSendsOnlyTheCellsThatAreNotBlank) {
    write(1, 1, 15, "Hallo");
    write(30, 76, 14, "ENDE");
    const std::string out = frame(sixteen);
    EXPECT_EQ(out, "\x1b[0;40m\x1b[2J\x1b[H\x1b[97mHallo\x1b[30;76H\x1b[93mENDE\x1b[?25l");
    EXPECT_EQ(model.rowText(1, 1, 6), U"Hallo ");
    EXPECT_EQ(model.rowText(30, 75, 80), U" ENDE ");
    for (const auto& [row, column] : {std::pair{1, 1}, std::pair{15, 40}, std::pair{30, 80}}) {
        EXPECT_EQ(model.at(row, column).background, "40") << row << "," << column;
    }
    EXPECT_EQ(model.at(30, 77).foreground, "93");
}

// In 24-bit colour the exact colours of the palette asked for, the cursor's colour too; the 16
// standard colours are the terminal's own whatever the palette.
TEST_F(TerminalRendererTest, EachPaletteColourGetsItsNearestTerminalColourOrItsExactRgb) {
    // The palette counts blue first, the terminal red first: palette 1 is SGR 34, palette 4 is SGR 31.
    constexpr std::array<const char*, 16> kSgr{"",   "34", "32", "36", "31", "35", "33", "37",
                                               "90", "94", "92", "96", "91", "95", "93", "97"};
    for (int colour = 1; colour <= 15; ++colour) write(2, colour, colour, "#");
    frame(sixteen);
    for (int colour = 1; colour <= 15; ++colour) EXPECT_EQ(model.at(2, colour).foreground, kSgr[colour]) << colour;

    TerminalRenderer daylightSixteen{testFont(), ColourDepth::Sixteen, kDaylightPalette};
    TerminalModel daylightModel;
    frameOf(daylightSixteen, console.surface(), {}, daylightModel);
    for (int colour = 1; colour <= 15; ++colour)
        EXPECT_EQ(daylightModel.at(2, colour).foreground, kSgr[colour]) << colour;

    for (const Palette* palette : {&kPalette, &kDaylightPalette}) {
        TerminalRenderer renderer{testFont(), ColourDepth::TrueColour, *palette};
        TerminalModel full;
        const std::string out = frameOf(renderer, console.surface(), CursorOverlay{true, 23, 46, false, 1}, full);
        EXPECT_EQ(out.rfind("\x1b[0;48;2;0;0;0m\x1b[2J", 0), 0u);
        for (int colour = 1; colour <= 15; ++colour) {
            const Rgb& rgb = (*palette)[static_cast<std::size_t>(colour)];
            EXPECT_EQ(full.at(2, colour).foreground, "38;2;" + std::to_string(rgb.red) + ";" +
                                                         std::to_string(rgb.green) + ";" + std::to_string(rgb.blue))
                << colour;
        }
        char cursorColour[8];
        std::snprintf(cursorColour, sizeof cursorColour, "#%02x%02x%02x", (*palette)[1].red, (*palette)[1].green,
                      (*palette)[1].blue);
        EXPECT_EQ(full.cursorColour, cursorColour);
        EXPECT_TRUE(full.errors().empty()) << errorsOf(full);
    }
}

// A 256-colour terminal gets the nearest of its fixed colours, a terminal without colours bold for
// the bright colours and normal text for the others, and never a colour sequence.
TEST_F(TerminalRendererTest, OtherDepthsGetTheirNearestColoursOrBoldAndNormal) {
    for (int colour = 1; colour <= 15; ++colour) write(2, colour, colour, "#");
    TerminalRenderer indexed{testFont(), ColourDepth::TwoFiftySix};
    TerminalModel model256;
    const std::string out256 = frameOf(indexed, console.surface(), {}, model256);
    EXPECT_EQ(out256.rfind("\x1b[0;48;5;16m\x1b[2J", 0), 0u);
    // The exact palette's blue, red, brown and greys among the cube and the grey ramp.
    const std::map<int, std::string> nearest{{1, "38;5;19"},  {4, "38;5;124"}, {6, "38;5;130"},
                                             {7, "38;5;248"}, {8, "38;5;240"}, {15, "38;5;231"}};
    for (const auto& [colour, sgr] : nearest) EXPECT_EQ(model256.at(2, colour).foreground, sgr) << colour;
    EXPECT_TRUE(model256.errors().empty()) << errorsOf(model256);

    TerminalRenderer plain{testFont(), ColourDepth::None};
    TerminalModel modelNone;
    const std::string outNone = frameOf(plain, console.surface(), {}, modelNone);
    EXPECT_EQ(outNone.find("\x1b[3"), std::string::npos) << outNone;
    EXPECT_EQ(outNone.find("\x1b[9"), std::string::npos) << outNone;
    EXPECT_EQ(outNone.find(";5;"), std::string::npos) << outNone;
    for (int colour = 1; colour <= 15; ++colour) {
        EXPECT_EQ(modelNone.at(2, colour).foreground, "") << colour;
        EXPECT_EQ(modelNone.at(2, colour).bold, colour >= 8) << colour;
    }
    EXPECT_TRUE(modelNone.errors().empty()) << errorsOf(modelNone);
}

// Without Braille in the font (the Linux console) the sketch is drawn in box-drawing and block
// characters, and a terminal that takes no cursor shape or colour gets neither.
TEST_F(TerminalRendererTest, WithoutBrailleTheSketchIsInBoxAndBlockCharacters) {
    console.setColor(1);
    console.drawLine(200, 400, 200, 50);
    console.lineTo(50, 150);
    console.lineTo(50, 300);
    console.lineTo(200, 400);
    TerminalFeatures linux;
    linux.brailleInFont = false;
    linux.cursorShape = false;
    linux.cursorColour = false;
    TerminalRenderer renderer{testFont(), linux};
    TerminalModel shown;
    const CursorOverlay cursor{true, 23, 46, true, 14};
    const std::string out = frameOf(renderer, console.surface(), cursor, shown);
    int sketchCells = 0;
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const char32_t c = shown.at(row, column).character;
            EXPECT_FALSE(c >= 0x2800 && c <= 0x28FF) << row << "," << column;
            if (c != U' ') {
                ++sketchCells;
                EXPECT_NE(std::u32string_view(U"\u2502\u2500\u2580\u2584\u2588/\\").find(c), std::u32string_view::npos)
                    << row << "," << column;
            }
        }
    }
    EXPECT_GT(sketchCells, 40);
    EXPECT_EQ(shown.at(10, 26).character, U'\u2502');  // the line from (200,400) up at x 200
    EXPECT_EQ(out.find(" q"), std::string::npos) << "no cursor shape";
    EXPECT_EQ(out.find("\x1b]12;"), std::string::npos) << "no cursor colour";
    EXPECT_TRUE(shown.errors().empty()) << errorsOf(shown);
}

TEST_F(TerminalRendererTest, OnlyChangedCellsAreSentTheCheapestWayAndColourOnlyOnChange) {
    write(5, 10, 15, "ABCDEF");
    frame(sixteen);
    EXPECT_EQ(frame(sixteen), "") << "an unchanged picture costs nothing";

    write(5, 11, 15, "xy");  // the colour last sent was 15's: none needed
    EXPECT_EQ(frame(sixteen), "\x1b[5Dxy") << "five columns back from after the F";

    write(5, 10, 14, "p");
    write(5, 12, 14, "q");
    write(5, 14, 15, "r");
    EXPECT_EQ(frame(sixteen), "Dr\b\b\b\x1b[93mq\b\b\bp")
        << "from the right, where the cursor stands: the D printed again on the way, then backspaces";
    EXPECT_EQ(model.rowText(5, 10, 15), U"pxqDrF");

    write(5, 12, 15, "  ");  // blanks need no colour of their own
    EXPECT_EQ(frame(sixteen), "\x1b[C  ") << "one cell right over an x in another colour than the last set";

    write(5, 10, 15, "P");
    write(5, 15, 15, "G");
    EXPECT_EQ(frame(sixteen), "\x1b[C\x1b[97mG\x1b[6DP") << "from the right: the cursor stands by the G";
    write(5, 11, 15, "X");
    write(5, 14, 15, "Y");
    EXPECT_EQ(frame(sixteen), "X  Y") << "blanks over the blank cells between are cheaper than a move";
    EXPECT_EQ(model.rowText(5, 10, 15), U"PX  YG");
    write(5, 10, 15, "Q");
    write(5, 12, 15, "R");
    EXPECT_EQ(frame(sixteen), "\x1b[5DQXR") << "a letter kept in the colour last set is printed again";
    EXPECT_EQ(model.rowText(5, 10, 15), U"QXR YG");
}

// A line being edited that moves along its row: the terminal's own delete or insert of characters
// moves what it shows, and only the rest is sent.
TEST_F(TerminalRendererTest, ALineThatMovesAlongItsRowIsMovedByTheTerminalsDeleteOrInsert) {
    write(23, 46, 14, "16 45 78");
    frame(sixteen);
    write(23, 48, 14, "45 78 ");
    EXPECT_EQ(frame(sixteen), "\x1b[6D\x1b[P") << "back from after the 8, one cell deleted at column 48";
    EXPECT_EQ(model.rowText(23, 46, 54), U"1645 78  ");
    write(23, 47, 14, "36");
    write(23, 49, 14, "45 78");
    EXPECT_EQ(frame(sixteen), "\b\x1b[@3") << "one blank inserted at column 47, then the digit";
    EXPECT_EQ(model.rowText(23, 46, 54), U"13645 78 ");
    write(23, 47, 14, "        3645 78");
    EXPECT_EQ(frame(sixteen), "\b\x1b[8@") << "a tab's eight blanks inserted at once";
    EXPECT_EQ(model.rowText(23, 46, 62), U"1        3645 78 ");

    // In a wider terminal an insert would push the picture's last column into the black around it.
    write(23, 47, 14, "3645 78         ");
    write(23, 80, 14, "z");
    TerminalRenderer centred{testFont(), ColourDepth::Sixteen};
    centred.resize(TerminalSize{100, 30});
    TerminalModel wide({100, 30});
    frameOf(centred, console.surface(), {}, wide);
    write(23, 47, 14, "        3645 78");
    const std::string inserted = frameOf(centred, console.surface(), {}, wide);
    EXPECT_EQ(inserted.find('@'), std::string::npos) << inserted;
    EXPECT_EQ(wide.rowText(23, 56, 100),
              U"1        3645 78" + std::u32string(18, U' ') + U"z" + std::u32string(10, U' '));
    EXPECT_TRUE(wide.errors().empty()) << errorsOf(wide);
    write(23, 80, 14, " ");
    frame(sixteen);

    TerminalFeatures without;
    without.insertDeleteCharacters = false;
    TerminalRenderer plain{testFont(), without};
    TerminalModel other;
    frameOf(plain, console.surface(), {}, other);
    write(23, 47, 14, "645 78 ");
    const std::string sent = frameOf(plain, console.surface(), {}, other);
    EXPECT_EQ(sent.find("\x1b[P"), std::string::npos) << "a terminal without them gets the cells: " << sent;
    EXPECT_EQ(other.rowText(23, 46, 54), U"1645 78  ");
    EXPECT_TRUE(other.errors().empty()) << errorsOf(other);
}

TEST_F(TerminalRendererTest, AfterTheLastColumnTheNextRowIsReachedByAMove) {
    write(7, 79, 15, "ab");
    write(8, 1, 15, "c");
    frame(sixteen);
    write(7, 80, 15, "X");
    write(8, 1, 15, "Y");
    EXPECT_EQ(frame(sixteen), "\x1b[7;80HX\r\nY") << "the first column first ends a wrap that may be pending";
}

TEST_F(TerminalRendererTest, LineCellsAndMixedColoursAreBrailleInTheColourOfMostPixels) {
    console.setColor(2);
    console.drawLine(80, 100, 95, 100);  // across cells (7, 11) and (7, 12)
    Surface mixed = console.surface();
    const auto x = [](int column) { return (column - 1) * kCellWidth; };
    const auto y = [](int row) { return (row - 1) * kCellHeight; };
    mixed.at(x(20), y(3)) = 4;  // one red pixel over two blue ones, in the top-left block
    mixed.at(x(20) + 7, y(3) + 15) = 1;
    mixed.at(x(20) + 6, y(3) + 15) = 1;
    frameOf(sixteen, mixed, {}, model);
    EXPECT_EQ(model.at(7, 11).character, brailleFor(mixed, 7, 11));
    EXPECT_EQ(model.at(7, 11).foreground, "32");
    EXPECT_EQ(model.at(3, 20).character, U'\u2800' + 0x01 + 0x80);
    EXPECT_EQ(model.at(3, 20).foreground, "34");
}

TEST_F(TerminalRendererTest, EveryByteIsShownAsItsCharacterAndNoControlByteGoesOutRaw) {
    for (int code = 1; code <= 255; ++code) {
        console.locate(1 + (code - 1) / 64, 1 + (code - 1) % 64);
        console.putChar(static_cast<std::uint8_t>(code));
    }
    const std::string out = frame(sixteen);  // the model fails on any raw control byte
    EXPECT_NE(out.find("\xE2\x98\xBA"), std::string::npos) << "byte 1 as U+263A in UTF-8";
    EXPECT_EQ(model.at(1, 1).character, U'\u263A');
    EXPECT_EQ(model.at(1, 27).character, U'\u2190') << "byte 27, the ESC key's byte, is an arrow on screen";
    EXPECT_EQ(model.at(2, 63).character, U'\u2302') << "byte 127";
    EXPECT_EQ(model.at(3, 20).character, kCp437ToUnicode[148]);
}

TEST_F(TerminalRendererTest, TheInputCursorIsTheTerminalsCursorShapedByInsertModeInTheCursorsColour) {
    frame(sixteen);
    EXPECT_FALSE(model.cursorVisible);

    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 46, false, 1}),
              "\x1b[23;46H\x1b[34m\x1b[2 q\x1b]12;#0000aa\x1b\\\x1b[?25h")
        << "the colour of what is typed there is set with the cursor";
    EXPECT_EQ(model.cursorColour, "#0000aa") << "blue shows on black whatever colour the terminal's cursor has";
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 46, false, 1}), "") << "nothing to say again";
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 47, true, 1}), " \x1b[4 q") << "a blank over the blank cell";
    EXPECT_EQ(model.cursorShape, 4);

    write(23, 47, 15, "5");
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 48, true, 15}), "\x1b[97m5\x1b]12;#ffffff\x1b\\")
        << "the cursor stood on the changed cell, and writing it leaves the cursor where it is wanted";
    EXPECT_EQ(frame(sixteen, CursorOverlay{}), "\x1b[?25l");
    EXPECT_FALSE(model.cursorVisible);
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 48, true, 15}), "\x1b[?25h")
        << "shape, colour and place still hold";
}

// Every way out writes the same leaving bytes: whatever the frames set, the terminal's own cursor
// shape, colour and visibility, its autowrap and its main screen are back.
TEST_F(TerminalRendererTest, TheLeavingBytesGiveTheTerminalItsOwnCursorAndScreenBack) {
    TerminalModel terminal({80, 30}, TerminalModel::Sequences::TerminalMode);
    terminal.cursorColour = "#123456";  // as the user set it; a reset brings back the terminal's own
    terminal.apply(pictureEnterBytes());
    EXPECT_TRUE(terminal.alternateScreen);
    EXPECT_FALSE(terminal.autowrap);
    EXPECT_FALSE(terminal.cursorVisible);
    write(23, 40, 14, "(0) ?");
    frameOf(sixteen, console.surface(), CursorOverlay{true, 23, 46, true, 14}, terminal);
    EXPECT_EQ(terminal.cursorColour, "#ffff55");
    EXPECT_EQ(terminal.cursorShape, 4);

    terminal.apply(pictureLeaveBytes());
    EXPECT_FALSE(terminal.alternateScreen);
    EXPECT_TRUE(terminal.autowrap);
    EXPECT_TRUE(terminal.cursorVisible);
    EXPECT_EQ(terminal.cursorShape, 0);
    EXPECT_EQ(terminal.cursorColour, "");
    EXPECT_TRUE(terminal.errors().empty()) << errorsOf(terminal);
}

TEST_F(TerminalRendererTest, TheStartUpScreenIsScrolledIntoTheScrollbackBeforeItIsBlank) {
    for (const int rows : {30, 24, 1}) {
        SCOPED_TRACE(rows);
        TerminalModel terminal({80, rows}, TerminalModel::Sequences::TerminalMode);
        std::string shell;
        for (int row = 1; row <= rows; ++row) shell += "\x1b[" + std::to_string(row) + ";1Hline " + std::to_string(row);
        terminal.apply(shell);
        terminal.apply(scrollOutBytes(rows));
        ASSERT_EQ(terminal.scrollback().size(), static_cast<std::size_t>(rows));
        for (int row = 1; row <= rows; ++row) {
            const std::u32string line = terminal.scrollback()[static_cast<std::size_t>(row - 1)];
            EXPECT_EQ(line.substr(0, line.find_last_not_of(U' ') + 1), ascii("line " + std::to_string(row)));
        }
        for (int row = 1; row <= rows; ++row) EXPECT_EQ(terminal.rowText(row), std::u32string(80, U' ')) << row;
        EXPECT_EQ(terminal.cursorRow, 1);
        EXPECT_EQ(terminal.cursorColumn, 1);
        EXPECT_TRUE(terminal.errors().empty()) << errorsOf(terminal);
    }
}

TEST_F(TerminalRendererTest, ALargerTerminalShowsThePictureCentredOnBlackAndReCentresOnResize) {
    write(1, 1, 15, "A");
    write(30, 80, 15, "Z");
    TerminalModel large({100, 41});
    sixteen.resize(TerminalSize{100, 41});
    frameOf(sixteen, console.surface(), CursorOverlay{true, 12, 43, false, 7}, large);
    EXPECT_EQ(large.at(6, 11).character, U'A') << "rows 6 to 35, columns 11 to 90";
    EXPECT_EQ(large.at(35, 90).character, U'Z');
    EXPECT_EQ(large.cursorRow, 12 + 5);
    EXPECT_EQ(large.cursorColumn, 43 + 10);
    for (const auto& [row, column] : {std::pair{1, 1}, std::pair{5, 50}, std::pair{41, 100}, std::pair{20, 95}}) {
        EXPECT_EQ(large.at(row, column).character, U' ');
        EXPECT_EQ(large.at(row, column).background, "40") << "black around the picture";
    }

    sixteen.resize(TerminalSize{100, 41});
    EXPECT_EQ(frameOf(sixteen, console.surface(), CursorOverlay{true, 12, 43, false, 7}, large), "")
        << "a resize to the same size repaints nothing";

    TerminalModel wider({120, 30});
    sixteen.resize(TerminalSize{120, 30});
    frameOf(sixteen, console.surface(), CursorOverlay{true, 12, 43, false, 7}, wider);
    EXPECT_EQ(wider.at(1, 21).character, U'A');
    EXPECT_EQ(wider.at(30, 100).character, U'Z');
    EXPECT_TRUE(large.errors().empty()) << errorsOf(large);
    EXPECT_TRUE(wider.errors().empty()) << errorsOf(wider);
}

TEST_F(TerminalRendererTest, AResizeRedrawsEverythingAndKeepsTheCursorsShape) {
    write(12, 40, 7, "Nr:");
    frame(sixteen, CursorOverlay{true, 12, 43, false, 7});
    sixteen.resize(TerminalSize{80, 31});
    TerminalModel taller({80, 31});
    const std::string out = frameOf(sixteen, console.surface(), CursorOverlay{true, 12, 43, false, 7}, taller);
    EXPECT_EQ(out, "\x1b[0;40m\x1b[2J\x1b[12;40H\x1b[37mNr:") << "the colour is sent again after the reset; "
                                                                 "the cursor follows the text, shape and colour hold";
    EXPECT_EQ(taller.rowText(12, 40, 42), U"Nr:");
}

TEST_F(TerminalRendererTest, AfterAStopEverythingIsSentAgainTheCursorsShapeAndColourToo) {
    write(12, 40, 7, "Nr:");
    frame(sixteen, CursorOverlay{true, 12, 43, false, 7});
    sixteen.forgetScreen();
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 12, 43, false, 7}),
              "\x1b[0;40m\x1b[2J\x1b[12;40H\x1b[37mNr:\x1b[2 q\x1b]12;#aaaaaa\x1b\\\x1b[?25h");
}

TEST_F(TerminalRendererTest, ATooSmallTerminalShowsOnlyTheMessageWithBothSizesUntilItFits) {
    write(1, 1, 15, "Titel");
    sixteen.resize(TerminalSize{60, 20});
    TerminalModel small({60, 20});
    const std::string first = frameOf(sixteen, console.surface(), CursorOverlay{true, 1, 6, false, 15}, small);
    EXPECT_EQ(first, "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1HPlease enlarge the terminal to 80x30; it is 60x20.");
    write(1, 1, 15, "Other");
    EXPECT_EQ(frameOf(sixteen, console.surface(), {}, small), "") << "the picture waits for a terminal that holds it";

    sixteen.setKeyPromptWaiting(true);
    frameOf(sixteen, console.surface(), {}, small);
    EXPECT_EQ(small.rowText(2, 1, static_cast<int>(kKeyPromptWaitingMessage.size())), ascii(kKeyPromptWaitingMessage));

    sixteen.resize(TerminalSize{20, 1});
    TerminalModel tiny({20, 1});
    EXPECT_EQ(frameOf(sixteen, console.surface(), {}, tiny), "\x1b[0m\x1b[2J\x1b[1;1HPlease enlarge the t")
        << "cut to the width, one row only; the cursor stays hidden";
    EXPECT_TRUE(small.errors().empty()) << errorsOf(small);
    EXPECT_TRUE(tiny.errors().empty()) << errorsOf(tiny);

    sixteen.resize(TerminalSize{80, 30});
    frame(sixteen, CursorOverlay{true, 1, 6, false, 15});
    EXPECT_EQ(model.rowText(1), U"Other" + std::u32string(75, U' '));
    EXPECT_TRUE(model.cursorVisible);
    EXPECT_EQ(model.cursorColumn, 6);
}

TEST_F(TerminalRendererTest, AScrollOfTheViewportIsTheTerminalsScrollOfRowsOneToTwentyNine) {
    for (int row = 1; row <= 29; ++row) write(row, 1, 2 + row % 5, "Zeile " + std::to_string(row));
    write(30, 1, 14, "? j");
    frame(trueColour);
    console.locate(30, 4);
    console.newLine();  // rows 1 to 29 up by one; row 30 stays
    const std::string out = frame(trueColour);
    EXPECT_EQ(out.rfind("\x1b[1;29r\x1b[S\x1b[r", 0), 0u) << out;
    EXPECT_LT(out.size(), 40u) << "nothing else needs sending";
    for (int row = 1; row <= 28; ++row) {
        EXPECT_EQ(model.rowText(row, 1, 9).substr(0, 6), U"Zeile ") << row;
        EXPECT_EQ(model.at(row, 1).foreground,
                  foregroundFor(static_cast<std::uint8_t>(2 + (row + 1) % 5), ColourDepth::TrueColour));
    }
    EXPECT_EQ(model.rowText(29), std::u32string(80, U' '));
    EXPECT_EQ(model.rowText(30, 1, 3), U"? j");

    TerminalModel fresh;
    TerminalRenderer redraw{testFont(), ColourDepth::TrueColour};
    frameOf(redraw, console.surface(), {}, fresh);
    for (int row = 1; row <= 30; ++row)
        EXPECT_EQ(model.rowText(row), fresh.rowText(row)) << "as a redraw shows it, row " << row;
    EXPECT_TRUE(fresh.errors().empty()) << errorsOf(fresh);
}

// The worked example's run, every picture sent as the terminal display sends it: the first frame
// of the form and the frame after the confirmation's scroll are cheap.
TEST(TerminalRendererBytesTest, TheWorkedExamplesFirstFrameAndTheScrollAfterTheConfirmationAreSmall) {
    RenderingPlatform platform;
    platform.typeBytes("54\r0\r10\r0\r0\r1\rj\r\r");
    Console console(platform);
    RecordingPort port(platform);
    EXPECT_EQ(exitStatusOf([&] { runProgram(console, port); }), 0);
    ASSERT_EQ(platform.frames.size(), 8u) << "six entries, the confirmation, the closing prompt";
    EXPECT_LE(platform.frames[0].bytes.size(), 2600u) << "the form at the first prompt";

    const auto closing = std::find_if(platform.frames.begin(), platform.frames.end(), [](const auto& f) {
        return f.cursor.shown && f.cursor.row == 30 && f.cursor.column == 77;
    });
    ASSERT_NE(closing, platform.frames.end());
    EXPECT_EQ(closing->bytes.find("\x1b[1;29r\x1b[S\x1b[r"), 0u) << "the scroll after the confirmation comes first";
    EXPECT_LE(closing->bytes.size(), 600u) << "the scroll, the three marks and the closing prompt";
    EXPECT_EQ(platform.model.rowText(14, 40, 79), U"(1)   54 °   1.00 ' N    10 °   0.00 ' E");
    EXPECT_TRUE(platform.model.errors().empty()) << errorsOf(platform.model);
    EXPECT_TRUE(platform.differences.empty()) << ::testing::PrintToString(platform.differences);
}

// Each edit of a line at the first prompt, at 16 colours and in 24-bit colour: a typed character
// is its one byte, Backspace at the end of the line three (back, a blank, back); every other edit
// within the fewest bytes the terminal's moves, inserts and deletes give it; and after each the
// terminal shows what a full redraw shows.
TEST(TerminalRendererBytesTest, EachEditOfALineCostsTheFewestBytes) {
    const std::map<std::string, std::size_t> kMost{
        {"a digit typed at the end", 1},
        {"a blank typed at the end", 1},
        {"Backspace at the end of the line", 3},
        {"Left", 1},
        {"Right", 1},
        {"Ctrl-Left: a word left", 1},
        {"Ctrl-Right: a word right", 2},  // the two digits passed over, printed again
        {"Home", 4},                      // CSI 8 D
        {"End", 4},
        {"a digit typed over one within the line", 1},
        {"Del within the line", 10},  // the rest of the line, and back: the row's template lies beyond it
        {"Backspace within the line", 11},
        {"Ins: insert mode on", 5},  // the cursor's shape
        {"a digit inserted within the line", 10},
        {"Tab inserted within the line", 15},
        {"Ins: insert mode off", 5},
        {"Ctrl-End: the rest of the line cleared", 9},
        {"Tab at the end", 6},
        {"Esc: the line cleared", 11},  // the end first, where the cursor stands, then the start
    };
    for (const ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::TrueColour}) {
        SCOPED_TRACE(static_cast<int>(depth));
        const EditRun run = runEdits(depth);
        ASSERT_GT(run.edits.size(), 20u);
        for (const EditFrame& edit : run.edits) {
            ASSERT_TRUE(kMost.contains(edit.edit)) << edit.edit;
            EXPECT_LE(edit.bytes.size(), kMost.at(edit.edit)) << edit.edit << ": " << escaped(edit.bytes);
            if (edit.edit == "Backspace at the end of the line") {
                EXPECT_EQ(edit.bytes, "\b \b");
            }
        }
        EXPECT_TRUE(run.modelErrors.empty()) << ::testing::PrintToString(run.modelErrors);
        EXPECT_TRUE(run.differences.empty()) << ::testing::PrintToString(run.differences);
    }
}

// The form at the first prompt at 16 colours, against the fewest bytes that show its characters
// in reading order (each colour change and cursor move the shortest there is): the erase, the
// cursor and the colour of what is typed next are all the frame has beyond them.
TEST(TerminalRendererBytesTest, TheFirstFrameAtSixteenColoursIsWithinFivePercentOfItsFloor) {
    const EditRun run = runEdits(ColourDepth::Sixteen);
    const FrameFloor floor = frameFloorAtSixteenColours(run.firstPicture);
    EXPECT_GT(floor.characters, 700u) << "the form's characters";
    EXPECT_GE(run.firstFrame.size(), floor.total()) << "a floor no frame goes under";
    EXPECT_LE(run.firstFrame.size() * 100, floor.total() * 105)
        << run.firstFrame.size() << " bytes against a floor of " << floor.total();
}

}  // namespace
}  // namespace molvekan::testing

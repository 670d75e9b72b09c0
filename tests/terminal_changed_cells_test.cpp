// The cells the console names with each picture: the terminal renderer reads only those, so every
// way the console changes the surface (typing and the line editor's rewrites, the wrap and the
// scroll, a clear, the function-key line, lines, reports and the key prompt) must name the cells it
// changed. After every frame the terminal shows what a full redraw of the picture shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "tests/support/console_fixture.h"
#include "tests/support/param_name.h"
#include "tests/support/rendering_platform.h"

namespace molvekan::testing {
namespace {

// Keys typed one at a time, none waiting while a picture is shown: every key gets its own frame.
class TypedOneByOne : public RenderingPlatform {
public:
    bool keyWaiting() override { return false; }
};

struct ChangeCase {
    const char* name;
    std::string keys;  // typed for the line inputs of `run`
    std::function<void(Console&)> run;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// A picture with the input cursor on the text cursor's cell, as the line editor shows it.
void show(Console& console) { console.showInputCursor(false); }

void fillRows(Console& console) {
    for (int row = 1; row <= 30; ++row) {
        console.locate(row, 1);
        console.setColor(1 + row % 15);
        console.writeText("Zeile " + std::to_string(row) + " mit etwas Text");
    }
    show(console);
}

class ChangedCellsTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    ChangedCellsTest() : console(platform) {
        platform.keyboardConsole = true;  // reports on the screen, with the key prompt
        platform.screenConsole = true;
        console.setGraphicsMode();
    }

    TypedOneByOne platform;
    Console console;
};

TEST_P(ChangedCellsTest, EveryFrameShowsWhatAFullRedrawShows) {
    platform.typeBytes(GetParam().keys);
    try {
        GetParam().run(console);
        show(console);
    } catch (const ProgramEnd&) {
    }
    EXPECT_GE(platform.frames.size(), 2u) << "frames after the first compare the changed cells only";
    EXPECT_TRUE(platform.differences.empty()) << ::testing::PrintToString(platform.differences);
    EXPECT_TRUE(platform.model.errors().empty());
}

// Editing keys as the bytes of the key table.
constexpr char kClearToEnd = 5, kBackspace = 8, kTab = 9, kHome = 11, kEnter = 13, kEnd = 14, kInsert = 18,
               kKeyLine = 20, kClearLine = 27, kRight = 28, kLeft = 29;

const ChangeCase kChangeCases[] = {
    {"TypingAndTheEditorsRewrites",
     std::string("12345") + kLeft + kLeft + "x" + kInsert + "yz" + kBackspace + kHome + kClearToEnd + "ab" + kEnd +
         kRight + kClearLine + "7" + kTab + "8" + kEnter,
     [](Console& c) {
         c.locate(23, 40);
         c.readText();
     }},
    {"ALineWrappingAtTheLastColumnScrollsTheViewport",
     std::string(30, 'w') + kBackspace + kBackspace + kHome + kEnd + kEnter,
     [](Console& c) {
         fillRows(c);
         c.locate(29, 60);
         c.readText();
     }},
    {"TheFunctionKeyLineOnAndOff", std::string("1") + kKeyLine + "2" + kKeyLine + "3" + kKeyLine + kEnter,
     [](Console& c) {
         fillRows(c);
         c.locate(12, 10);
         c.readText();
     }},
    {"ANewLineInRowThirtyScrollsRowsOneToTwentyNine", "",
     [](Console& c) {
         fillRows(c);
         c.locate(30, 1);
         c.newLine();
         show(c);
         c.writeLine("neu");
         show(c);
     }},
    {"AClearOfTheScreen", "",
     [](Console& c) {
         fillRows(c);
         c.clearScreen();
         show(c);
         c.writeText("danach");
         show(c);
     }},
    {"LinesAcrossRowsAndTheirBorders", "",
     [](Console& c) {
         c.drawLine(0, 0, 639, 479);
         show(c);
         c.setColor(4);
         c.drawLine(300, 15, 300, 16);  // the last pixel line of row 1, the first of row 2
         c.lineTo(639, 479);
         show(c);
         c.setColor(0);
         c.drawLine(0, 0, 639, 479);  // black over the first line, only where it stood
         show(c);
     }},
    {"ARefusedNumberAndARunTimeErrorWithTheKeyPrompt", "abc\r5\r",
     [](Console& c) {
         fillRows(c);
         c.locate(29, 1);
         c.readNumber();
         c.setColor(99);  // an illegal function call: its report, then the key prompt
     }},
};

INSTANTIATE_TEST_SUITE_P(ConsoleChanges, ChangedCellsTest, ::testing::ValuesIn(kChangeCases), ParamName{});

// What keeps a typed key cheap: its picture names only the cell it changed, a move of the cursor none.
TEST(ChangedCellsOfAKeyTest, ATypedKeyNamesOnlyItsOwnCell) {
    TypedOneByOne platform;
    Console console(platform);
    console.setGraphicsMode();
    console.locate(23, 40);
    platform.typeBytes(std::string("78") + kLeft + kEnter);  // after the "? " in columns 40 and 41
    console.readText();
    ASSERT_EQ(platform.frames.size(), 4u) << "the prompt, after the 7, after the 8, after the Left";
    EXPECT_EQ(platform.frames[0].changed, ChangedCells::all()) << "the first picture is read whole";
    const auto only = [](int row, int column) {
        ChangedCells cells;
        cells.add(row, column, column);
        return cells;
    };
    EXPECT_EQ(platform.frames[1].changed, only(23, 42));
    EXPECT_EQ(platform.frames[2].changed, only(23, 43));
    EXPECT_EQ(platform.frames[3].changed, ChangedCells{});
}

}  // namespace
}  // namespace molvekan::testing

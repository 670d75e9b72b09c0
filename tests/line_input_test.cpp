// Line input as the program calls it: the "? " prompt, the line end after Enter, the value, and
// the refusals with "Redo from start" where the cursor then stands, near the bottom too.
#include <gtest/gtest.h>

#include "tests/support/console_fixture.h"

namespace molvekan::testing {
namespace {

class LineInputTest : public ConsoleTest {
protected:
    // The typed bytes must hold an Enter for every entry, refused ones included: "1,5\r2\r" is one
    // refusal and one accepted value. If they run out first, the read ends the run instead of
    // returning.
    Single number(int row, int column, std::string_view typed) {
        console.locate(row, column);
        platform.typeBytes(typed);
        return console.readNumber();
    }
    static std::string label(int r) {
        // The leading zero makes all markers three characters wide, "r01" to "r29", so that one
        // fixed range of cells compares with any of them.
        std::string text = r < 10 ? "r0" : "r";
        text.append(std::to_string(r));
        return text;
    }
    // Writes a marker on every row 1..29 so that scrolls can be counted.
    void markRows() {
        // Row 30 gets no marker because a scroll leaves it in place.
        for (int r = 1; r <= 29; ++r) {
            console.locate(r, 1);
            console.writeText(label(r));
        }
    }
    // Reads the count off the marker that has arrived on row 1: "r03" there means two scrolls. The
    // test itself must not write to columns 1 to 3 of the row that ends up on top. The result is
    // -1 when no marker is found.
    int scrolls() const {
        for (int shift = 0; shift < 29; ++shift) {
            if (cells(1, 1, 3) == label(shift + 1)) return shift;
        }
        return -1;
    }
};

TEST_F(LineInputTest, PromptThenTheTypedTextThenTheLineEnd) {
    EXPECT_EQ(number(23, 44, "54\r"), 54.0f);
    EXPECT_EQ(cells(23, 44, 48), "? 54 ");
    EXPECT_EQ(cursorRow(), 24);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(platform.snapshots.size(), 1u);
    EXPECT_EQ(cellsText(platform.snapshots[0], 23, 44, 46), "?  ") << "the snapshot is taken after the prompt";
}

TEST_F(LineInputTest, ARefusalOnRow23PassesRow24AndPromptsOnRow26) {
    console.setColor(1);
    // The refused entry on row 23 is followed by its line end, a blank row 24 and the refusal on
    // row 25. The new prompt starts in column 1, not in column 44 where the first one stood. One
    // snapshot per prompt makes two.
    EXPECT_EQ(number(23, 44, "1,5\r2\r"), 2.0f);
    EXPECT_EQ(cells(23, 44, 48), "? 1,5");
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(cells(25, 1, 16), "Redo from start ");
    EXPECT_EQ(colour(25, 1), '1');
    EXPECT_EQ(cells(26, 1, 4), "? 2 ");
    EXPECT_EQ(cursorRow(), 27);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(platform.bells, 0);
    EXPECT_EQ(platform.snapshots.size(), 2u);
}

struct RefusalCase {
    const char* typed;
    const char* message;
};

class RefusalMessageTest : public LineInputTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalMessageTest, TheMessageStandsAboveRedoFromStart) {
    // Compared with a refusal without a message, everything from "Redo from start" on stands one
    // row lower, so the second prompt is on row 27.
    EXPECT_EQ(number(23, 44, std::string(GetParam().typed) + "\r7\r"), 7.0f);
    const std::string message = GetParam().message;
    EXPECT_EQ(cells(25, 1, static_cast<int>(message.size())), message);
    EXPECT_EQ(cells(26, 1, 15), "Redo from start");
    EXPECT_EQ(cells(27, 1, 3), "? 7");
}

INSTANTIATE_TEST_SUITE_P(Messages, RefusalMessageTest,
                         ::testing::Values(RefusalCase{"1.5%", "Type mismatch"}, RefusalCase{"4E38", "Overflow"},
                                           RefusalCase{"1E400", "Overflow"}));

TEST_F(LineInputTest, ARefusedEntryOnRow27ScrollsTwiceBeforeTheValue) {
    markRows();
    // The entry on 27, the blank row 28 and the refusal on 29 still fit. The line end after the
    // refusal scrolls once and the Enter after the 1 scrolls again, which moves the first entry
    // from row 27 to row 25.
    EXPECT_EQ(number(27, 46, "1,5\r1\r"), 1.0f);
    EXPECT_EQ(scrolls(), 2);
    EXPECT_EQ(cells(27, 1, 15), "Redo from start");
    EXPECT_EQ(cells(28, 1, 3), "? 1");
    EXPECT_EQ(cells(25, 46, 50), "? 1,5");
}

TEST_F(LineInputTest, AnInputOnRow30ScrollsOnceAndKeepsRow30) {
    markRows();
    console.locate(30, 10);
    console.writeText("Sind alle Angaben ok [j/J + ENTER]");
    console.locate(30, 50);
    platform.typeBytes("j\r");
    EXPECT_EQ(console.readText(), "j");
    EXPECT_EQ(scrolls(), 1);
    EXPECT_EQ(row(29), std::string(80, ' '));
    EXPECT_EQ(cells(30, 10, 52), "Sind alle Angaben ok [j/J + ENTER]      ? j");
    EXPECT_EQ(cursorRow(), 29);
    EXPECT_EQ(cursorColumn(), 1);
}

TEST_F(LineInputTest, ACommaInTheAnswerOnRow30ScrollsFourTimes) {
    markRows();
    console.locate(30, 50);
    platform.typeBytes("j,k\rj\r");
    // The unquoted comma refuses the first entry. The scrolls come from its line end on row 30,
    // the blank row, the line end after the refusal and the Enter after the second j, the last
    // three from row 29.
    EXPECT_EQ(console.readText(), "j");
    EXPECT_EQ(scrolls(), 4);
}

TEST_F(LineInputTest, TheClosingPromptWrapsAtOnceWhenTheFourthCharacterFillsColumn80) {
    markRows();
    console.locate(30, 75);
    platform.typeBytes("abcd");
    // The prompt takes columns 75 and 76, so a to d fill 77 to 80. F1 ends the batch there and the
    // wrap happens before the e is taken, which then starts on row 29 and is moved to row 28 by
    // the line end.
    platform.type({Key::named(ExtendedKey::F1)});
    platform.typeBytes("e\r");
    EXPECT_EQ(console.readText(), "abcde");
    EXPECT_EQ(cells(30, 75, 80), "? abcd");
    EXPECT_EQ(scrolls(), 2) << "one at the wrap, one at the line end";
    EXPECT_EQ(cells(28, 1, 1), "e");
}

struct TextCase {
    const char* typed;
    const char* value;
};

class ReadTextTest : public LineInputTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ReadTextTest, AcceptsTheText) {
    console.locate(10, 1);
    platform.typeBytes(std::string(GetParam().typed) + "\r");
    // Blanks around a bare entry are dropped, but those inside quotes stay. A missing closing
    // quote is accepted, and small and capital letters are kept as typed.
    EXPECT_EQ(console.readText(), GetParam().value);
    EXPECT_EQ(cursorRow(), 11);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadTextTest,
                         ::testing::Values(TextCase{"", ""}, TextCase{"  j  ", "j"}, TextCase{"\"j\"", "j"},
                                           TextCase{"\" j \"", " j "}, TextCase{"\"j", "j"}, TextCase{"J", "J"}));

TEST_F(LineInputTest, ARefusedTextHasNoMessage) {
    console.locate(10, 1);
    // The x after the closing quote is what refuses this entry. With no message row, the refusal
    // stands directly below the blank row 11.
    platform.typeBytes("\"j\"x\rn\r");
    EXPECT_EQ(console.readText(), "n");
    EXPECT_EQ(cells(12, 1, 15), "Redo from start");
    EXPECT_EQ(cells(13, 1, 3), "? n");
}

TEST_F(LineInputTest, TheEndOfTheInputIsInputPastEndOfFile) {
    console.locate(10, 1);
    platform.typeBytes("12");
    EXPECT_EQ(exitStatusOf([&] { console.readNumber(); }), 62);
    EXPECT_NE(platform.standardOutput.find("Input past end of file in module MOLVEKAN"), std::string::npos);
}

TEST_F(LineInputTest, ColourAndValuesOfEarlierCallsStay) {
    console.setColor(1);
    EXPECT_EQ(number(23, 44, "54\r"), 54.0f);
    EXPECT_EQ(number(23, 50, "0.5\r"), 0.5f);
    EXPECT_EQ(console.screen().colour, 1);
    EXPECT_EQ(cells(23, 44, 56), "? 54  ? 0.5  ");
}

}  // namespace
}  // namespace molvekan::testing

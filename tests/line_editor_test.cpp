// The line editor's keys: a key script in; the text, the cursor index, insert mode, the bell
// and the cells on the surface out.
#include <gtest/gtest.h>

#include "console/line_editor.h"
#include "tests/support/console_fixture.h"
#include "tests/support/param_name.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

// The cast goes through an unsigned byte so that characters of the upper half stay in range:
// '\xF8' reaches the key as 248, also on platforms where plain char is signed and would hold -8.
Key ch(char c) { return Key::character(static_cast<std::uint8_t>(c)); }
// Subtracting '@' (64) turns a capital letter into its control code: 'B' is 66 and gives 2, 'Z'
// gives 26. Only capitals work here, since a small 'b' would give 34, a printable character.
Key ctrl(char letter) { return Key::character(static_cast<std::uint8_t>(letter - '@')); }
Key named(ExtendedKey k, std::uint8_t mods = modifier::kNone) { return Key::named(k, mods); }

std::vector<Key> text(std::string_view s) {
    std::vector<Key> keys;
    for (const char c : s) keys.push_back(ch(c));
    return keys;
}

// The left operand is taken by value, so a script can start from a shared constant such as kAbc
// without changing it for the next case. A sum has to begin with a vector, as there is no operator
// for two single keys.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Key> operator+(std::vector<Key> a, const Key& b) {
    a.push_back(b);
    return a;
}

const Key kEnter = ch('\r');
const Key kHome = named(ExtendedKey::Home);
const Key kEnd = named(ExtendedKey::End);
const Key kLeft = named(ExtendedKey::Left);
const Key kRight = named(ExtendedKey::Right);
const Key kIns = named(ExtendedKey::Insert);
const Key kDel = named(ExtendedKey::Delete);
const Key kBackspace = ch('\b');

class LineEditorTest : public ConsoleTest {
protected:
    // Edits from row 10, column 1 with the given keys (Enter is added).
    InputLine edit(const std::vector<Key>& keys, int row = 10, int column = 1) {
        // The cursor is placed first because the edit starts where the console's cursor stands.
        // The whole script is queued before the editor runs, so every key counts as typed ahead,
        // and the closing Enter is what lets edit() return instead of running out of keys.
        console.locate(row, column);
        platform.type(keys + kEnter);
        LineEditor editor(console);
        editor.edit(CallSite::current());
        return editor.line();
    }
};

struct EditCase {
    const char* name;
    std::vector<Key> keys;
    std::string text;
    // A zero-based index into the text, not a screen column: after typing "abc" it is 3, one past
    // the last character.
    std::size_t cursor;
    bool insertMode;
    // Written as the glyphs to be seen, while the text field holds the raw bytes: "\x84\xF8" is
    // expected as "ä°". Trailing blanks matter, because they check that cells freed by a removal
    // were really wiped, as in "ab  " after a backspace.
    std::string screen;  // columns 1.. of row 10
    int bells;
};

class EditorKeyTest : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditorKeyTest, GivesTextCursorModeAndScreen) {
    const EditCase& c = GetParam();
    const InputLine line = edit(c.keys);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.cursor, c.cursor);
    EXPECT_EQ(line.insertMode, c.insertMode);
    // The range is counted in characters and not in bytes: "☺→♦" takes nine bytes in UTF-8 but
    // only three cells, so columns 1 to 3 are read.
    EXPECT_EQ(cells(10, 1, static_cast<int>(characterCount(c.screen))), c.screen);
    EXPECT_EQ(platform.bells, c.bells);
}

const std::vector<Key> kAbc = text("abc");

// Tab fills up to the next multiple of eight: from index 3 it puts in five blanks, so the x lands
// on index 8 and the cursor on 9, while from index 8 it puts in a full eight. The word keys treat
// dots like blanks, which takes the cursor in "ab..cd" from 0 to 4. BellKeysChangeNothing adds
// thirteen keys after "abc" and each has to ring once, so a key added to that script needs its
// count raised too.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeyTest,
    ::testing::Values(
        EditCase{"Typing", kAbc, "abc", 3, false, "abc ", 0},
        EditCase{"OverwriteReplaces", kAbc + kHome + ch('X'), "Xbc", 1, false, "Xbc ", 0},
        EditCase{"InsertMovesTheRestRight", kAbc + kHome + kIns + ch('X'), "Xabc", 1, true, "Xabc", 0},
        EditCase{"InsThenLeftSwitchesInsertOff", kAbc + kIns + kLeft + ch('X'), "abX", 3, false, "abX", 0},
        EditCase{"BackspaceRemovesTheCharacterBefore", kAbc + kBackspace, "ab", 2, false, "ab  ", 0},
        EditCase{"BackspaceAtIndexZeroRemovesTheOneUnder", text("123") + kHome + kBackspace, "23", 0, false, "23  ", 0},
        EditCase{"BackspaceOnNothingDoesNothing", {kBackspace}, "", 0, false, " ", 0},
        EditCase{"DelRemovesTheOneUnder", kAbc + kHome + kDel, "bc", 0, false, "bc  ", 0},
        EditCase{"DelAtTheEndDoesNothing", kAbc + kDel, "abc", 3, false, "abc", 0},
        EditCase{"RightAtTheEndPutsInABlank", text("12") + kRight, "12 ", 3, false, "12 ", 0},
        EditCase{"RightAsByte28", text("12") + kHome + ch(28) + ch('x'), "1x", 2, false, "1x", 0},
        EditCase{"LeftAsByte29", text("12") + ch(29) + ch('x'), "1x", 2, false, "1x", 0},
        EditCase{"EndGoesToTheEnd", kAbc + kHome + kEnd + ch('d'), "abcd", 4, false, "abcd", 0},
        EditCase{"HomeAndEndAsCtrlKAndCtrlN", kAbc + ctrl('K') + ch('X') + ctrl('N') + ch('d'), "Xbcd", 4, false,
                 "Xbcd", 0},
        EditCase{"CtrlLeftToTheWordStart", text("ab  cd") + named(ExtendedKey::Left, modifier::kCtrl), "ab  cd", 4,
                 false, "ab  cd", 0},
        EditCase{"CtrlLeftTwiceToIndexZero", text("ab  cd") + ctrl('B') + ctrl('B'), "ab  cd", 0, false, "ab  cd", 0},
        EditCase{"CtrlLeftOverTrailingBlanks", text("ab cd  ") + ctrl('B'), "ab cd  ", 3, false, "ab cd  ", 0},
        EditCase{"CtrlRightToTheNextWord", text("ab..cd") + kHome + named(ExtendedKey::Right, modifier::kCtrl),
                 "ab..cd", 4, false, "ab..cd", 0},
        EditCase{"CtrlRightToTheEnd", text("ab cd") + kHome + ctrl('F') + ctrl('F'), "ab cd", 5, false, "ab cd", 0},
        EditCase{"CtrlEndRemovesToTheEnd",
                 text("abcdef") + kHome + kRight + kRight + named(ExtendedKey::End, modifier::kCtrl), "ab", 2, false,
                 "ab     ", 0},
        EditCase{"CtrlEAsCtrlEnd", text("abcdef") + kHome + ctrl('E'), "", 0, false, "       ", 0},
        EditCase{"EscRemovesTheWholeText", kAbc + ch(27) + ch('x'), "x", 1, false, "x   ", 0},
        EditCase{"CtrlUAsEsc", kAbc + kLeft + ctrl('U'), "", 0, false, "    ", 0},
        EditCase{"EscSwitchesInsertOff", kAbc + kIns + ch(27), "", 0, false, "   ", 0},
        EditCase{"TabAtIndexThreePutsInFiveBlanks", kAbc + ch('\t') + ch('x'), "abc     x", 9, false, "abc     x", 0},
        EditCase{"TabAtIndexEightPutsInEight", text("12345678") + ch('\t') + ch('x'), "12345678        x", 17, false,
                 "12345678        x", 0},
        EditCase{"TabKeepsInsertMode", kAbc + kHome + kIns + ch('\t'), "        abc", 8, true, "        abc", 0},
        EditCase{"CtrlRTogglesInsert", kAbc + kHome + ctrl('R') + ch('X'), "Xabc", 1, true, "Xabc", 0},
        EditCase{"CtrlJDoesNothingButInsertOff", kAbc + kHome + kIns + ch('\n') + ch('X'), "Xbc", 1, false, "Xbc", 0},
        EditCase{"FunctionKeysDoNothing", kAbc + kIns + named(ExtendedKey::F1) + named(ExtendedKey::F12), "abc", 3,
                 true, "abc", 0},
        EditCase{
            "ControlBytesLetInAreShownAsGlyphs", {ctrl('A'), ctrl('Z'), ctrl('D')}, "\x01\x1A\x04", 3, false, "☺→♦", 0},
        EditCase{"UpperHalfCharacters", {ch('\x84'), ch('\xF8')}, "\x84\xF8", 2, false, "ä°", 0},
        EditCase{"BellKeysChangeNothing",
                 kAbc + named(ExtendedKey::Up) + named(ExtendedKey::PageDown) +
                     named(ExtendedKey::Home, modifier::kCtrl) + named(ExtendedKey::Tab, modifier::kShift) + ch(7) +
                     ch(12) + ch(30) + ch(31) + Key{Key::Kind::Named, 'x', ExtendedKey::Letter, modifier::kAlt} +
                     named(ExtendedKey::F3, modifier::kShift) +
                     named(ExtendedKey::F11, modifier::kCtrl | modifier::kAlt) + Key::ctrl2() + Key::ctrlPrintScreen(),
                 "abc", 3, false, "abc", 13},
        EditCase{"IgnoredKeysMakeNoSound",
                 kAbc + ch('\xFD') + ch('\xE0') + ch('\xF0') + named(ExtendedKey::Left, modifier::kAlt) +
                     named(ExtendedKey::Up, modifier::kCtrl),
                 "abc", 3, false, "abc", 0}),
    ParamName{});

TEST_F(LineEditorTest, TheLimitIs255Bytes) {
    // F1 is there to end the batch of typed-ahead characters. 255 is 15 times 16 plus 15, so
    // without it the b would join the last fifteen a's, and that batch of sixteen would be refused
    // as a whole. With it the b stands alone, and it alone is refused with one bell.
    const InputLine full = edit(std::vector<Key>(255, ch('a')) + named(ExtendedKey::F1) + ch('b'));
    EXPECT_EQ(full.text, std::string(255, 'a'));
    EXPECT_EQ(platform.bells, 1);
}

TEST_F(LineEditorTest, AtTheLimitOverwriteStillReplacesButInsertRings) {
    // Home and b replace the first a, which leaves the length at 255. After Ins the c would make
    // it 256, so it is refused. The single bell belongs to the c and shows that the overwrite was
    // silent.
    const InputLine line =
        edit(std::vector<Key>(255, ch('a')) + named(ExtendedKey::F1) + kHome + ch('b') + kIns + ch('c'));
    EXPECT_EQ(line.text, "b" + std::string(254, 'a'));
    EXPECT_EQ(platform.bells, 1);
}

TEST_F(LineEditorTest, TabTakesOnlyTheBlanksThatFit) {
    // From index 252 the next tab stop is 256, four blanks away, but only three fit below the
    // limit of 255. Those three go in, and the bell rings for the shortfall.
    const InputLine line = edit(std::vector<Key>(252, ch('a')) + named(ExtendedKey::F1) + ch('\t'));
    EXPECT_EQ(line.text, std::string(252, 'a') + "   ");
    EXPECT_EQ(platform.bells, 1);
}

TEST_F(LineEditorTest, ATextPastColumnEightyWrapsAtOnce) {
    // The three characters fill columns 78, 79 and 80. The cursor has to stand on row 11 already
    // after the c, without waiting for a fourth character. Enter adds no line end of its own here,
    // otherwise the cursor would be one row further down.
    const InputLine line = edit(text("abc") + named(ExtendedKey::F1), 10, 78);
    EXPECT_EQ(line.text, "abc");
    EXPECT_EQ(cursorRow(), 11);
    EXPECT_EQ(cursorColumn(), 1);
    EXPECT_EQ(cells(10, 78, 80), "abc");
    EXPECT_EQ(platform.lastCursor.row, 11);
    EXPECT_EQ(platform.lastCursor.column, 1);
}

TEST_F(LineEditorTest, LeftFromColumnOneGoesToColumnEightyOfTheRowAbove) {
    // The text lies across the row border: a and b in columns 79 and 80 of row 10, c and d in
    // columns 1 and 2 of row 11. Home has to find its way back to row 10, and after the X the
    // cursor is on index 1, which is column 80.
    const InputLine line = edit(text("abcd") + kHome + ch('X'), 10, 79);
    EXPECT_EQ(line.text, "Xbcd");
    EXPECT_EQ(cells(10, 79, 80), "Xb");
    EXPECT_EQ(cells(11, 1, 2), "cd");
    EXPECT_EQ(cursorRow(), 10);
    EXPECT_EQ(cursorColumn(), 80);
}

TEST_F(LineEditorTest, TheCursorIsABlockOrInInsertModeAHalfBlockInTheCurrentColour) {
    console.setColor(1);
    console.locate(23, 46);
    // No Enter is queued on purpose. The editor runs out of keys while still editing and the run
    // ends with status 62, so lastCursor keeps the cursor as it was shown in the middle of the
    // edit, one column right of the 5.
    platform.type({ch('5'), kIns});
    LineEditor editor(console);
    EXPECT_EQ(exitStatusOf([&] { editor.edit(CallSite::current()); }), 62);
    EXPECT_TRUE(platform.lastCursor.shown);
    EXPECT_TRUE(platform.lastCursor.insertMode);
    EXPECT_EQ(platform.lastCursor.colour, 1);
    EXPECT_EQ(platform.lastCursor.row, 23);
    EXPECT_EQ(platform.lastCursor.column, 47);
}

// Characters typed ahead go in up to 16 at a time with one rewrite; each batch waits once, so the
// presents count the batches (and the waits for keys after them).
struct BatchCase {
    const char* name;
    std::vector<Key> keys;
    std::string text;
    // Enter adds nothing to this count, since it ends the last batch and is taken without a wait:
    // twenty characters and Enter give two presents, not three.
    int presents;
    int bells;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages; without it the struct would be shown as a dump of its bytes.
void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class TypeAheadTest : public LineEditorTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(TypeAheadTest, GoesInBatchesOfSixteen) {
    const BatchCase& c = GetParam();
    const InputLine line = edit(c.keys);
    EXPECT_EQ(line.text, c.text);
    // Counting the presents is what tells the batches apart, as the text alone would be the same
    // with one wait per key. In the refused case five of the ten digits would still fit after 250
    // characters, yet none goes in and only one bell sounds.
    EXPECT_EQ(platform.presents, c.presents);
    EXPECT_EQ(platform.bells, c.bells);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, TypeAheadTest,
    ::testing::Values(
        // One wait before the first 16, one before the other four.
        BatchCase{"TwentyCharactersInTwoBatches", text("abcdefghijklmnopqrst"), "abcdefghijklmnopqrst", 2, 0},
        BatchCase{"TheSeventeenthCharacterStartsANewBatch", text("0123456789abcdefg"), "0123456789abcdefg", 2, 0},
        BatchCase{"AnIgnoredKeyDoesNotEndABatch", text("ab") + ch('\xFD') + text("cd"), "abcd", 1, 0},
        BatchCase{"AKeyOfAnotherRowEndsABatch", text("ab") + named(ExtendedKey::Up) + text("cd"), "abcd", 2, 1},
        // 250 characters in 16 batches; F1 ends the last and is taken without a wait of its own. The
        // ten digits are one more batch, refused whole.
        BatchCase{"ABatchThatDoesNotFitIsRefusedWhole",
                  std::vector<Key>(250, ch('a')) + named(ExtendedKey::F1) + text("0123456789"), std::string(250, 'a'),
                  17, 1}),
    ParamName{});

TEST_F(LineEditorTest, CtrlTSwitchesTheFunctionKeyLineOnRowThirty) {
    console.setColor(4);
    const InputLine line = edit(text("ab") + ctrl('T') + ch('c'), 10, 1);
    EXPECT_EQ(line.text, "abc");
    EXPECT_EQ(cells(10, 1, 3), "abc");
    EXPECT_TRUE(console.functionKeyLineOn());
    std::string expected;
    // Each key gets a field of eight columns, ten of them filling the 80 of the row. The cut to
    // eight is needed for key 10, whose two digits and seven blanks would make nine.
    for (int key = 1; key <= 10; ++key) expected += (std::to_string(key) + "       ").substr(0, 8);
    EXPECT_EQ(row(30), expected);
    // Column 73 is the first of the tenth field (9 * 8 + 1), so the colour is read from the 1 of
    // "10" and not from a blank.
    EXPECT_EQ(colour(30, 73), '4');
    console.clearScreen();
    EXPECT_EQ(row(30), expected) << "clearScreen draws the line again";
    // A second editor on the same console switches the line off again, so the state has to live in
    // the console and outlast a single edit.
    platform.type({ctrl('T'), kEnter});
    LineEditor(console).edit(CallSite::current());
    EXPECT_FALSE(console.functionKeyLineOn());
    EXPECT_EQ(row(30), std::string(80, ' '));
}

TEST_F(LineEditorTest, TheFunctionKeyLineOverwritesAnInputOnRowThirty) {
    // The a and b go to columns 50 and 51 and the c to 52. The field of key 7 starts in column 49
    // (6 * 8 + 1), so its padding blanks fall on a and b, while the editor's own position stays
    // where it was.
    edit(text("ab") + ctrl('T') + ch('c'), 30, 50);
    EXPECT_EQ(cells(30, 49, 53), "7  c ") << "the key line covers a and b; the c is typed after it";
    EXPECT_EQ(cells(30, 1, 1), "1");
}

TEST_F(LineEditorTest, BreakGoesToTheEndAndWritesBreakAfterTheText) {
    platform.screenConsole = true;
    console.locate(30, 50);
    // Left puts the cursor on the x before the break. Had the editor not gone to the end first,
    // the message would start in column 51 and overwrite the x; instead it follows in columns 52
    // to 58.
    platform.type(text("jx") + kLeft + ctrl('C'));
    LineEditor editor(console);
    EXPECT_EQ(exitStatusOf([&] { editor.edit(CallSite::current()); }), 0);
    EXPECT_EQ(cells(30, 50, 58), "jx*Break*");
}

TEST_F(LineEditorTest, CtrlBreakIsABreakToo) {
    console.locate(5, 1);
    platform.type({Key::ctrlBreak()});
    LineEditor editor(console);
    EXPECT_EQ(exitStatusOf([&] { editor.edit(CallSite::current()); }), 0);
    // With screenConsole left unset the message goes to standard output instead of the surface.
    // The comparison is exact, so neither a prompt nor a line end may be written around it.
    EXPECT_EQ(platform.standardOutput, "*Break*");
}

}  // namespace
}  // namespace molvekan::testing

/*
 * Runs byte strings through KeyDecoder and compares the keys that come out with the keys the
 * tables and tests spell out. The tables go through two helpers, one that feeds the whole string
 * in a single read and one that feeds a byte per read; both then flush and drain, so a result that
 * depends on where the reads were cut shows up as a difference. The later tests call feed, flush,
 * discardReady and next by hand to pin down what is held between reads and when it is let go.
 * Helpers and tests each build their own decoder, so no held byte or remembered newline passes
 * from one case to the next.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/expected_keys.h"

namespace molvekan {

// Readable keys in failure messages.
void PrintTo(const Key& key, std::ostream* out) {
    // GoogleTest finds this function through the namespace of its argument, so it has to stay
    // outside the unnamed namespace below; in there the lookup would miss it and failures would
    // fall back to a dump of raw bytes.
    switch (key.kind) {
        // The braces make the byte an int so that the stream prints a number. Streamed as a
        // character, byte 13 or 27 would upset the message instead of showing up in it.
        case Key::Kind::Byte: *out << "byte " << int{key.byte}; break;
        case Key::Kind::Named:
            *out << "extended " << static_cast<int>(key.extended) << " mods " << int{key.modifiers};
            // Two named keys can differ in their byte alone, as Alt-5 and Alt-1 do, and would read
            // the same in a failure without this part. A byte of 0 adds nothing to the message.
            if (key.byte != 0) *out << " with byte " << int{key.byte};
            break;
        case Key::Kind::EndOfInput: *out << "end of input"; break;
    }
}

namespace {

using molvekan::testing::altKey;
using Source = KeyDecoder::Source;
using Keys = std::vector<Key>;
using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;

// The parameter is unsigned so that codes above 127 keep their value: 0x84 arrives as 132, where a
// signed char would make it negative.
Key ch(unsigned char byte) { return Key::character(byte); }
// Without a second argument the key is expected with no modifiers. xterm sends them as one plus a
// sum of Shift 1, Alt 2 and Ctrl 4, so the row with 1;5D expects 5 - 1 = 4, Ctrl alone, and the
// row with 1;8B expects 8 - 1 = 7, all three.
Key ext(ExtendedKey key, std::uint8_t modifiers = modifier::kNone) { return Key::named(key, modifiers); }

// Enter is expected as 13 even where the input held a 10. Byte 10 as a key is something else,
// which the newline test names ctrlJ.
const Key kEnter = ch(13);
const Key kEsc = ch(27);

// Takes out the ready keys in order until next() has none left. Bytes held as the start of a
// sequence do not show here: after "a\x1b[1;" the result is the a alone, and the rest stays in the
// decoder for the next feed.
Keys drain(KeyDecoder& decoder) {
    Keys keys;
    while (auto key = decoder.next()) keys.push_back(*key);
    return keys;
}

Keys decodeWhole(std::string_view bytes, Source source) {
    KeyDecoder decoder(source);
    decoder.feed(bytes);
    // Stands for the end of the wait for more bytes. Without it a trailing ESC would stay held,
    // and the row for a lone ESC would get an empty list.
    decoder.flush();
    return drain(decoder);
}

Keys decodeByteByByte(std::string_view bytes, Source source) {
    KeyDecoder decoder(source);
    // The view covers the loop's own copy of the byte and is good only for the length of the call.
    // The explicit length of 1 also lets a zero byte through, which the Ctrl-2 row needs.
    for (const char c : bytes) decoder.feed(std::string_view(&c, 1));
    // One flush after the last byte, not one per byte: a flush in between would settle each ESC on
    // its own and no sequence could ever form.
    decoder.flush();
    return drain(decoder);
}

// Turns a row's bytes into text for the failure trace. Characters from 0x21 to 0x7E stay as they
// are and the others become escapes, the space included, so that it can be seen at the end of a
// row: ESC [ A gives \x1B[A.
std::string visible(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        // Where char is signed, 0xC3 would be -61 and %02X would print it as FFFFFFC3, cut short
        // by the buffer.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x21 && b < 0x7F) {
            out += c;
        } else {
            // The backslash, the x, two digits and the closing zero take 5 of the 8 bytes, as b is
            // at most 0xFF.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

// One row: the input and the keys it must give, in order. An empty list means that the input is
// used up without giving a key.
struct Case {
    // A string with a length, because the Ctrl-2 row is a single zero byte, which a plain literal
    // would turn into an empty string. Rows such as "\xc3" "a" are split since a hex escape takes
    // in every hex digit that follows it.
    std::string bytes;
    Keys keys;
};

// The same from both sources. A trailing "x" after a sequence shows that it ended where it
// should: nothing of it leaks, and the next byte is not eaten.
// clang-format off
const std::vector<Case> kCases = {
    // Single bytes
    {"a~ ", {ch('a'), ch('~'), ch(' ')}},
    {"\x01\x03\x09\x1c\x1d\x1e\x1f", {ch(1), ch(3), ch(9), ch(28), ch(29), ch(30), ch(31)}},
    {"\x08\x7f", {ch(8), ch(8)}},
    {std::string("\0", 1), {ext(ExtendedKey::Ctrl2, kCtrl)}},
    // ESC on its own and with a key
    {"\x1b", {kEsc}},
    {"\x1b!", {kEsc, ch('!')}},
    {"\x1b\r", {kEsc, kEnter}},
    {"\x1b\x1b", {kEsc, kEsc}},
    {"\x1b\xc3\xa4", {kEsc, ch(0x84)}},
    {"\x1b[", {kEsc, ch('[')}},
    // Cursor keys
    {"\x1b[A\x1b[B\x1b[C\x1b[D", {ext(ExtendedKey::Up), ext(ExtendedKey::Down), ext(ExtendedKey::Right),
                                  ext(ExtendedKey::Left)}},
    {"\x1bOA\x1bOB\x1bOC\x1bOD", {ext(ExtendedKey::Up), ext(ExtendedKey::Down), ext(ExtendedKey::Right),
                                  ext(ExtendedKey::Left)}},
    {"\x1b[H\x1b[F\x1bOH\x1bOF", {ext(ExtendedKey::Home), ext(ExtendedKey::End), ext(ExtendedKey::Home),
                                  ext(ExtendedKey::End)}},
    {"\x1b[1~\x1b[7~\x1b[4~\x1b[8~", {ext(ExtendedKey::Home), ext(ExtendedKey::Home), ext(ExtendedKey::End),
                                      ext(ExtendedKey::End)}},
    {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(ExtendedKey::Insert), ext(ExtendedKey::Delete),
                                      ext(ExtendedKey::PageUp), ext(ExtendedKey::PageDown)}},
    // Function keys
    {"\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(ExtendedKey::F1), ext(ExtendedKey::F2), ext(ExtendedKey::F3),
                                  ext(ExtendedKey::F4)}},
    {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {ext(ExtendedKey::F1), ext(ExtendedKey::F2),
                                                  ext(ExtendedKey::F3), ext(ExtendedKey::F4),
                                                  ext(ExtendedKey::F5)}},
    {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {ext(ExtendedKey::F6), ext(ExtendedKey::F7),
                                                  ext(ExtendedKey::F8), ext(ExtendedKey::F9),
                                                  ext(ExtendedKey::F10)}},
    {"\x1b[23~\x1b[24~", {ext(ExtendedKey::F11), ext(ExtendedKey::F12)}},
    {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(ExtendedKey::F1), ext(ExtendedKey::F2), ext(ExtendedKey::F3),
                                             ext(ExtendedKey::F4), ext(ExtendedKey::F5)}},
    {"\x1b[25~\x1b[34~", {ext(ExtendedKey::F3, kShift), ext(ExtendedKey::F10, kShift)}},
    // xterm's modifier parameter
    {"\x1b[1;5D", {ext(ExtendedKey::Left, kCtrl)}},
    {"\x1b[1;5C", {ext(ExtendedKey::Right, kCtrl)}},
    {"\x1b[1;5F\x1b[1;5H", {ext(ExtendedKey::End, kCtrl), ext(ExtendedKey::Home, kCtrl)}},
    {"\x1b[5;5~\x1b[6;5~", {ext(ExtendedKey::PageUp, kCtrl), ext(ExtendedKey::PageDown, kCtrl)}},
    {"\x1b[1;2P\x1b[1;2S", {ext(ExtendedKey::F1, kShift), ext(ExtendedKey::F4, kShift)}},
    {"\x1b[15;2~\x1b[24;5~", {ext(ExtendedKey::F5, kShift), ext(ExtendedKey::F12, kCtrl)}},
    {"\x1b[1;3A", {ext(ExtendedKey::Up, kAlt)}},
    {"\x1b[3;2~", {ext(ExtendedKey::Delete, kShift)}},
    {"\x1b[1;8B", {ext(ExtendedKey::Down, kShift | kAlt | kCtrl)}},
    {"\x1b[1;9C", {ext(ExtendedKey::Right, kAlt)}},  // Meta
    {"\x1b[;5D", {ext(ExtendedKey::Left, kCtrl)}},
    {"\x1b[1;1A", {ext(ExtendedKey::Up)}},
    {"\x1b[5D\x1bO5D\x1bO2P", {ext(ExtendedKey::Left, kCtrl), ext(ExtendedKey::Left, kCtrl),
                              ext(ExtendedKey::F1, kShift)}},
    {"\x1b[Z", {ext(ExtendedKey::Tab, kShift)}},
    // rxvt
    {"\x1b[2$\x1b[3$", {ext(ExtendedKey::Insert, kShift), ext(ExtendedKey::Delete, kShift)}},
    {"\x1b[7^\x1b[8^\x1b[5^", {ext(ExtendedKey::Home, kCtrl), ext(ExtendedKey::End, kCtrl),
                              ext(ExtendedKey::PageUp, kCtrl)}},
    {"\x1b[11^\x1b[23@", {ext(ExtendedKey::F1, kCtrl), ext(ExtendedKey::F11, kCtrl | kShift)}},
    {"\x1b[a\x1b[d", {ext(ExtendedKey::Up, kShift), ext(ExtendedKey::Left, kShift)}},
    {"\x1bOd\x1bOc", {ext(ExtendedKey::Left, kCtrl), ext(ExtendedKey::Right, kCtrl)}},
    // The keypad in application mode
    {"\x1bOM\x1bOp\x1bOy\x1bOj\x1bOm\x1bOX", {kEnter, ch('0'), ch('9'), ch('*'), ch('-'), ch('=')}},
    // Swallowed whole
    {"\x1b[99~x", {ch('x')}},
    {"\x1b[1;5Xx", {ch('x')}},
    {"\x1b[1;17Ax", {ch('x')}},
    {"\x1b[1;2;3Ax", {ch('x')}},
    {"\x1b[27;5;13~x", {ch('x')}},
    {"\x1b[?1;2cx", {ch('x')}},
    {"\x1b[1:5Ax", {ch('x')}},
    {"\x1b[ qx", {ch('x')}},
    {"\x1b[1;2$yx", {ch('x')}},
    {"\x1bO1;2;3Px", {ch('x')}},
    {"\x1b[[Zx", {ch('x')}},
    {"\x1b[Ex\x1bOEx", {ch('x'), ch('x')}},
    {"\x1b[2;5Dx", {ch('x')}},
    {"\x1b[12345678901234567890~x", {ch('x')}},
    {"\x1b[Ix\x1b[Ox", {ch('x'), ch('x')}},
    {"\x1b[M !!x", {ch('x')}},
    {"\x1b[M\x1b\xff\x7fx", {ch('x')}},
    {"\x1b[<0;10;20Mx\x1b[<0;10;20mx", {ch('x'), ch('x')}},
    {"\x1b[200~ab\x1b[201~", {ch('a'), ch('b')}},
    // A sequence broken off by a byte that cannot continue it: the byte counts afresh
    {"\x1b[1;\x03", {ch(3)}},
    {"\x1b[1\x1b[A", {ext(ExtendedKey::Up)}},
    {"\x1b[\x1b[B", {kEsc, ch('['), ext(ExtendedKey::Down)}},
    {"\x1bO5\x7f", {ch(8)}},
    {"\x1b[[\x01", {ch(1)}},
    {"\x1b[2", {}},
    // UTF-8
    {"\xc3\xa4\xc3\x84\xc3\x9f\xc2\xb0", {ch(0x84), ch(0x8E), ch(0xE1), ch(0xF8)}},
    // Characters the code page puts below byte 32 are never the control keys of those bytes:
    // the smiling face (1), the heart (3), the note (13, Enter), the pilcrow (20), the section
    // sign (21, Esc's Ctrl-U), the arrows (24..27); the bytes themselves still are.
    {"\xe2\x98\xba", {}},
    {"\xe2\x99\xa5" "\xe2\x99\xaa" "\xc2\xb6" "\xc2\xa7", {}},
    {"\xe2\x86\x91\xe2\x86\x93\xe2\x86\x92\xe2\x86\x90", {}},
    {"a\xc2\xa7" "b\x15", {ch('a'), ch('b'), ch(21)}},
    {"\xe2\x8c\x82", {ch(127)}},               // the house is a character, not Backspace
    {"\xe2\x95\x90\xe2\x96\x88", {ch(0xCD), ch(0xDB)}},
    {"\xe2\x82\xac" "a\xf0\x9f\x98\x80", {ch('a')}},  // the euro sign and an emoji are not in the code page
    {"\xf0\x9f\x98\x80", {}},
    // Bytes outside valid UTF-8 are themselves
    {"\x84\xbf", {ch(0x84), ch(0xBF)}},
    {"\xc3" "a", {ch(0xC3), ch('a')}},
    {"\xe2\x98" "a", {ch(0xE2), ch(0x98), ch('a')}},
    {"\xc3\xc3\xa4", {ch(0xC3), ch(0x84)}},
    {"\xc0\xaf\xc1\xbf", {ch(0xC0), ch(0xAF), ch(0xC1), ch(0xBF)}},  // overlong
    {"\xe0\x80\xaf", {ch(0xE0), ch(0x80), ch(0xAF)}},              // overlong
    {"\xed\xa0\x80", {ch(0xED), ch(0xA0), ch(0x80)}},              // a surrogate
    {"\xf4\x90\x80\x80", {ch(0xF4), ch(0x90), ch(0x80), ch(0x80)}},  // beyond U+10FFFF
    {"\xf5\xfe\xff", {ch(0xF5), ch(0xFE), ch(0xFF)}},
    {"\xc3", {ch(0xC3)}},
    {"\xf0\x9f\x98", {ch(0xF0), ch(0x9F), ch(0x98)}},
    {"\xc3\x1b[A", {ch(0xC3), ext(ExtendedKey::Up)}},
};
// clang-format on

TEST(KeyDecoder, EachSequenceGivesItsKeysFromBothSources) {
    // A row belongs in kCases only if both sources agree on it. A bare newline, or ESC before a
    // letter or digit, goes into the table by source further down.
    for (const Case& c : kCases) {
        // The expectations below carry on after a failure and report the same place for every row,
        // so the trace is what tells which row failed.
        SCOPED_TRACE(visible(c.bytes));
        EXPECT_EQ(decodeWhole(c.bytes, Source::Redirected), c.keys);
        EXPECT_EQ(decodeWhole(c.bytes, Source::Terminal), c.keys);
    }
}

TEST(KeyDecoder, FedOneByteAtATimeGivesTheSameKeys) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(visible(c.bytes));
        // Cuts each row at every byte: for "\xc3\xa4" the 0xC3 has to wait until 0xA4 completes
        // the character and gives 0x84. The terminal source gets the same treatment in the next
        // test.
        EXPECT_EQ(decodeByteByByte(c.bytes, Source::Redirected), c.keys);
    }
}

// One row for input where the source matters. Some rows, such as "\r" and "\x1bOA", expect the
// same keys from both and mark where the difference ends.
struct SourceCase {
    std::string bytes;
    Keys redirected;
    Keys terminal;
};

// Newlines, and ESC before a key: Alt with it from a terminal's keyboard, where the key comes at
// once; Esc and then the key from a script, which has no timing to tell the two apart.
TEST(KeyDecoder, NewlinesAndAltKeysBySource) {
    // A terminal sends 13 for Enter, which leaves 10 as a key of its own. In redirected text 10 is
    // a line end and counts as Enter, unless it comes straight after a 13.
    const Key ctrlJ = ch(10);
    // Only a 10 directly after a 13 is absorbed: "\r\r\n" gives two Enters, and in "\r\x1b[A\n"
    // the Up between them makes the 10 a second Enter. In "\x1b\x1bx" from a terminal the first
    // ESC is Esc and the second joins the x as Alt.
    const std::vector<SourceCase> cases = {
        {"\n", {kEnter}, {ctrlJ}},
        {"\r", {kEnter}, {kEnter}},
        {"\r\n", {kEnter}, {kEnter, ctrlJ}},
        {"\n\r", {kEnter, kEnter}, {ctrlJ, kEnter}},
        {"\n\n", {kEnter, kEnter}, {ctrlJ, ctrlJ}},
        {"\r\r\n", {kEnter, kEnter}, {kEnter, kEnter, ctrlJ}},
        {"1\r\n2\r\n", {ch('1'), kEnter, ch('2'), kEnter}, {ch('1'), kEnter, ctrlJ, ch('2'), kEnter, ctrlJ}},
        {"\r\x1b[A\n", {kEnter, ext(ExtendedKey::Up), kEnter}, {kEnter, ext(ExtendedKey::Up), ctrlJ}},
        {"\x1b\n", {kEsc, kEnter}, {kEsc, ctrlJ}},
        {"\x1b[1;\n", {kEnter}, {ctrlJ}},
        {"99\x1b"
         "54\n",
         {ch('9'), ch('9'), kEsc, ch('5'), ch('4'), kEnter},
         {ch('9'), ch('9'), altKey(ExtendedKey::TopRow, '5'), ch('4'), ctrlJ}},
        {"\x1bx", {kEsc, ch('x')}, {altKey(ExtendedKey::Letter, 'x')}},
        {"\x1bQ", {kEsc, ch('Q')}, {altKey(ExtendedKey::Letter, 'Q')}},
        {"\x1b\x1bx", {kEsc, kEsc, ch('x')}, {kEsc, altKey(ExtendedKey::Letter, 'x')}},
        {"\x1bO", {kEsc, ch('O')}, {altKey(ExtendedKey::Letter, 'O')}},
        {"\x1bO\r", {kEsc, ch('O'), kEnter}, {altKey(ExtendedKey::Letter, 'O'), kEnter}},
        {"\x1bOA", {ext(ExtendedKey::Up)}, {ext(ExtendedKey::Up)}},
        {"\x1b"
         "1",
         {kEsc, ch('1')},
         {altKey(ExtendedKey::TopRow, '1')}},
        {"\x1b"
         "0\x1b-\x1b=",
         {kEsc, ch('0'), kEsc, ch('-'), kEsc, ch('=')},
         {altKey(ExtendedKey::TopRow, '0'), altKey(ExtendedKey::TopRow, '-'), altKey(ExtendedKey::TopRow, '=')}},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(visible(c.bytes));
        EXPECT_EQ(decodeWhole(c.bytes, Source::Redirected), c.redirected);
        EXPECT_EQ(decodeByteByByte(c.bytes, Source::Redirected), c.redirected);
        EXPECT_EQ(decodeWhole(c.bytes, Source::Terminal), c.terminal);
        // With one byte per read, ESC O cannot become Alt-O as soon as the O arrives, since an A
        // may follow and make it Up. The flush decides it.
        EXPECT_EQ(decodeByteByByte(c.bytes, Source::Terminal), c.terminal);
    }
}

TEST(KeyDecoder, CrAndLfInSeparateReadsAreOneEnter) {
    KeyDecoder decoder(Source::Redirected);
    decoder.feed("12\r");
    EXPECT_EQ(drain(decoder), (Keys{ch('1'), ch('2'), kEnter}));
    EXPECT_FALSE(decoder.holdsPartial());  // the Enter is out at once, not held back for the LF
    // The decoder has to remember the 13 although its Enter was already taken out; the 10 is then
    // dropped and only the 3 is left.
    decoder.feed("\n3");
    EXPECT_EQ(drain(decoder), (Keys{ch('3')}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsHeldUntilComplete) {
    KeyDecoder decoder(Source::Terminal);
    decoder.feed("a\x1b[1;");
    EXPECT_EQ(drain(decoder), (Keys{ch('a')}));
    EXPECT_TRUE(decoder.holdsPartial());
    decoder.feed("5");
    // ESC [ 1 ; 5 still lacks the letter that ends it. The D then completes it, and 5 - 1 = 4
    // makes it Ctrl-Left.
    EXPECT_FALSE(decoder.keyReady());
    decoder.feed("D");
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_EQ(drain(decoder), (Keys{ext(ExtendedKey::Left, kCtrl)}));
}

TEST(KeyDecoder, Utf8CharacterSplitAcrossReadsIsHeldUntilComplete) {
    KeyDecoder decoder(Source::Terminal);
    // 0xE2 opens a character of three bytes, so one is still due. With 0x94 the bits add up to
    // 0x2000 + 0x540 + 0x14 = U+2554, which the code page has at 0xC9.
    decoder.feed("\xe2\x95");
    EXPECT_TRUE(decoder.holdsPartial());
    EXPECT_FALSE(decoder.keyReady());
    decoder.feed("\x94");
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_EQ(drain(decoder), (Keys{ch(0xC9)}));  // the double-line corner
}

TEST(KeyDecoder, LoneEscIsHeldUntilFlush) {
    KeyDecoder decoder(Source::Terminal);
    decoder.feed("\x1b");
    // An ESC may open a sequence, so it is no key until the next byte or a flush settles it.
    EXPECT_FALSE(decoder.keyReady());
    EXPECT_TRUE(decoder.holdsPartial());
    decoder.flush();
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_EQ(drain(decoder), (Keys{kEsc}));
    // After the flush the next bytes start afresh, not as the rest of a sequence.
    decoder.feed("[A");
    decoder.flush();
    EXPECT_EQ(drain(decoder), (Keys{ch('['), ch('A')}));
}

TEST(KeyDecoder, EscFollowedInALaterReadByAByteThatCannotContinue) {
    KeyDecoder decoder(Source::Terminal);
    decoder.feed("\x1b");
    // A tab neither continues a sequence nor makes an Alt key, so it settles the ESC without a
    // flush, and both keys are ready at once.
    decoder.feed("\t");
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_EQ(drain(decoder), (Keys{kEsc, ch(9)}));
}

TEST(KeyDecoder, FlushSwallowsABegunSequenceAndReleasesACutCharacter) {
    KeyDecoder decoder(Source::Terminal);
    decoder.feed("\x1b[1;5");
    // Once a parameter has come in, the bytes are clearly a sequence and the flush throws them
    // away. The cut character further down is released byte by byte instead, each byte as a key.
    decoder.flush();
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_FALSE(decoder.keyReady());
    decoder.feed("\xe2\x95");
    decoder.flush();
    EXPECT_FALSE(decoder.holdsPartial());
    EXPECT_EQ(drain(decoder), (Keys{ch(0xE2), ch(0x95)}));
}

TEST(KeyDecoder, DiscardDropsReadyKeysButKeepsAHeldSequence) {
    KeyDecoder decoder(Source::Terminal);
    decoder.feed("ab\x1b[");
    // Here a and b are ready while ESC [ is held. If the held part went too, the B fed next would
    // come out as a letter instead of completing Down.
    decoder.discardReady();
    EXPECT_FALSE(decoder.keyReady());
    decoder.feed("B");
    EXPECT_EQ(drain(decoder), (Keys{ext(ExtendedKey::Down)}));
}

}  // namespace
}  // namespace molvekan

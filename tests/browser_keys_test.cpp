// The browser's key events as keyboard keys: characters through code page 437, Ctrl and Alt with
// letters, the editing and function keys with their modifiers, the break keys, the events that
// are no key; and keys packed for the page's script and back.
#include <gtest/gtest.h>

#include <optional>

#include "platform/web/browser_keys.h"
#include "tests/support/expected_keys.h"

namespace molvekan::testing {
namespace {

using X = ExtendedKey;
namespace b = browser_modifier;

// One event and the key it must give. The rows come in neighbouring variants that differ in a
// single modifier, so that a change to one rule shows up as a failure in its own row: "@" with
// Ctrl and Shift is Ctrl2, while with Ctrl, Alt and AltGraph it is the plain character.
struct BrowserKeyCase {
    // Either the typed character in UTF-8 or the name of a key such as "ArrowUp". A character may
    // take several bytes here and still give one byte of the code page: the two bytes C3 A4 are
    // expected as 132.
    const char* key;
    // The browser's modifier bits joined with |, or 0 for none. They are separate from the bits in
    // the expected key: F10 with AltGraph alone is expected without a modifier.
    unsigned modifiers;
    // Empty when the event must give no key, as for a lone Shift or a dead key.
    std::optional<Key> expected;
};

// Every entry of the browser's key tables, and the cases around them.
// clang-format off
const BrowserKeyCase kCases[] = {
    {"a", 0, Key::character('a')},
    {"A", b::kShift, Key::character('A')},
    {" ", 0, Key::character(' ')},
    {"\xC3\xA4", 0, Key::character(132)},  // ä
    {"\xC3\x84", b::kShift, Key::character(142)},  // Ä
    {"\xC2\xB0", 0, Key::character(248)},  // °
    {"\xC3\x9F", 0, Key::character(225)},  // ß
    {"\xE2\x82\xAC", 0, std::nullopt},     // € is not in code page 437
    {"\xC2\xA7", 0, std::nullopt},         // § only as a glyph below byte 32
    {"@", b::kCtrl | b::kAlt | b::kAltGraph, Key::character('@')},
    {"c", b::kCtrl, Key::character(3)},
    {"C", b::kCtrl | b::kShift, Key::character(3)},
    {"t", b::kCtrl, Key::character(20)},
    {"[", b::kCtrl, Key::character(27)},
    {"\\", b::kCtrl, Key::character(28)},
    {"]", b::kCtrl, Key::character(29)},
    {"6", b::kCtrl, Key::character(30)},
    {"^", b::kCtrl | b::kShift, Key::character(30)},
    {"-", b::kCtrl, Key::character(31)},
    {"_", b::kCtrl | b::kShift, Key::character(31)},
    {"2", b::kCtrl, Key::named(X::Ctrl2, modifier::kCtrl)},
    {"@", b::kCtrl | b::kShift, Key::named(X::Ctrl2, modifier::kCtrl)},
    {"+", b::kCtrl, std::nullopt},  // left to the browser (zoom)
    {"x", b::kAlt, altKey(X::Letter, 'x')},
    {"X", b::kAlt | b::kShift, altKey(X::Letter, 'X')},
    {"5", b::kAlt, altKey(X::TopRow, '5')},
    {"=", b::kAlt, altKey(X::TopRow, '=')},
    {"\xC3\xA5", b::kAlt, Key::character(134)},  // å typed with Option
    {"Enter", 0, Key::character(13)},
    {"Enter", b::kShift, Key::character(13)},
    {"Enter", b::kCtrl, Key::character(10)},
    {"Backspace", 0, Key::character(8)},
    {"Backspace", b::kCtrl, Key::character(8)},
    {"Escape", 0, Key::character(27)},
    {"Escape", b::kCtrl, Key::character(27)},
    {"Tab", 0, Key::character(9)},
    {"Tab", b::kCtrl, Key::character(9)},
    {"Tab", b::kShift, Key::named(X::Tab, modifier::kShift)},
    {"ArrowUp", 0, Key::named(X::Up)},
    {"ArrowDown", 0, Key::named(X::Down)},
    {"ArrowLeft", 0, Key::named(X::Left)},
    {"ArrowRight", 0, Key::named(X::Right)},
    {"Home", 0, Key::named(X::Home)},
    {"End", 0, Key::named(X::End)},
    {"PageUp", 0, Key::named(X::PageUp)},
    {"PageDown", 0, Key::named(X::PageDown)},
    {"Insert", 0, Key::named(X::Insert)},
    {"Delete", 0, Key::named(X::Delete)},
    {"F1", 0, Key::named(X::F1)},
    {"F2", 0, Key::named(X::F2)},
    {"F3", 0, Key::named(X::F3)},
    {"F4", 0, Key::named(X::F4)},
    {"F5", 0, Key::named(X::F5)},
    {"F6", 0, Key::named(X::F6)},
    {"F7", 0, Key::named(X::F7)},
    {"F8", 0, Key::named(X::F8)},
    {"F9", 0, Key::named(X::F9)},
    {"F10", 0, Key::named(X::F10)},
    {"F11", 0, Key::named(X::F11)},
    {"F12", 0, Key::named(X::F12)},
    {"ArrowLeft", b::kCtrl, Key::named(X::Left, modifier::kCtrl)},
    {"End", b::kCtrl, Key::named(X::End, modifier::kCtrl)},
    {"Home", b::kCtrl | b::kShift, Key::named(X::Home, modifier::kCtrl | modifier::kShift)},
    {"F12", b::kShift, Key::named(X::F12, modifier::kShift)},
    {"F10", b::kAlt, Key::named(X::F10, modifier::kAlt)},
    {"F10", b::kAltGraph, Key::named(X::F10)},
    {"Pause", b::kCtrl, Key::named(X::Break, modifier::kCtrl)},
    {"Cancel", b::kCtrl, Key::named(X::Break, modifier::kCtrl)},
    {"Pause", 0, std::nullopt},
    {"PrintScreen", b::kCtrl, Key::named(X::PrintScreen, modifier::kCtrl)},
    {"Shift", b::kShift, std::nullopt},
    {"Dead", 0, std::nullopt},
    {"Unidentified", 0, std::nullopt},
    {"", 0, std::nullopt},
};
// clang-format on

TEST(BrowserKeysTest, EventsBecomeTheKeysOfTheKeyboard) {
    for (const BrowserKeyCase& c : kCases) {
        // Two empty optionals compare equal, so the rows without a key are checked by the same
        // line. A mismatch does not stop the loop, and the message names the row it belongs to.
        EXPECT_EQ(keyFromBrowser(c.key, c.modifiers), c.expected)
            << "key \"" << c.key << "\" modifiers " << c.modifiers;
    }
}

// Uses the same table for the round trip, so named keys, Alt keys and modifiers are packed as well
// as plain characters; a packing that lost a modifier would fail on rows such as Ctrl with Home
// and Shift.
TEST(BrowserKeysTest, PackedKeysComeBackUnchangedAndAreNeverZero) {
    for (const BrowserKeyCase& c : kCases) {
        // Rows without a key have nothing to pack, and reading their empty optional would be
        // undefined.
        if (!c.expected) continue;
        // As no key here may pack to 0, that value stays distinct from all of them.
        EXPECT_NE(packKey(*c.expected), 0u);
        EXPECT_EQ(unpackKey(packKey(*c.expected)), *c.expected) << c.key;
    }
    // Goes through the character bytes 1 to 255, far more than the table names; byte 0 is left
    // out. The counter is an int because an 8-bit one would wrap from 255 to 0 and never reach
    // 256.
    for (int byte = 1; byte < 256; ++byte) {
        const Key key = Key::character(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(unpackKey(packKey(key)), key);
    }
}

}  // namespace
}  // namespace molvekan::testing

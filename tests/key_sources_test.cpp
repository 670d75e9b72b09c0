// The same keys pressed on the three keyboards the program has: a terminal (its byte sequences,
// through the key decoder), the window (SDL's key and text events) and the web page (the browser's
// key events). Each press gives the same console key on all three, so that the line editor's key
// table needs each key once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/web/browser_keys.h"
#include "platform/window/window_keys.h"
#include "tests/support/expected_keys.h"

namespace molvekan::testing {
namespace {

using X = ExtendedKey;
using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;
namespace b = browser_modifier;

// What SDL reports for one press: the first three fields go into the key-down event, the last into
// a text event.
struct WindowPress {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    // SDL has separate bits for the left and right modifier keys. The rows use the left ones,
    // joined with | where two are held, as in Alt-Shift-x.
    Uint16 mod;
    const char* text = "";  // what SDL's text input brings along, if anything
};

// The key is the browser's own value for the press: a name such as "ArrowUp" for a special key,
// otherwise the character with Shift already applied, so Alt-Shift-x has "X" here and b::kShift as
// well.
struct BrowserPress {
    const char* key;
    unsigned modifiers;
};

// One press in three notations, with a single expected key for all of them.
struct KeyCase {
    const char* name;
    // A string with a length rather than a pointer, because a terminal sends Ctrl-2 as one zero
    // byte, which a pointer would show as empty text. An empty optional is therefore different
    // from a string that holds that byte.
    std::optional<std::string> terminal;  // nothing where a terminal has no way to send the key
    WindowPress window;
    BrowserPress browser;
    Key expected;
};

// clang-format off
const KeyCase kCases[] = {
    {"a", "a", {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a"}, {"a", 0}, Key::character('a')},
    {"A umlaut", "\xC3\xA4", {SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_NONE, "\xC3\xA4"}, {"\xC3\xA4", 0},
     Key::character(132)},
    {"degree", "\xC2\xB0", {SDL_SCANCODE_GRAVE, 0xB0, KMOD_LSHIFT, "\xC2\xB0"}, {"\xC2\xB0", b::kShift},
     Key::character(248)},
    {"Enter", "\r", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE}, {"Enter", 0}, Key::character(13)},
    {"Ctrl-Enter", "\n", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL}, {"Enter", b::kCtrl}, Key::character(10)},
    {"Backspace", "\x7f", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE}, {"Backspace", 0}, Key::character(8)},
    {"Esc", "\x1b", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE}, {"Escape", 0}, Key::character(27)},
    {"Tab", "\t", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE}, {"Tab", 0}, Key::character(9)},
    {"Shift-Tab", "\x1b[Z", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT}, {"Tab", b::kShift}, Key::named(X::Tab, kShift)},
    {"Up", "\x1b[A", {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE}, {"ArrowUp", 0}, Key::named(X::Up)},
    {"Down", "\x1b[B", {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE}, {"ArrowDown", 0}, Key::named(X::Down)},
    {"Right", "\x1b[C", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE}, {"ArrowRight", 0}, Key::named(X::Right)},
    {"Left", "\x1b[D", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE}, {"ArrowLeft", 0}, Key::named(X::Left)},
    {"Home", "\x1b[H", {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE}, {"Home", 0}, Key::named(X::Home)},
    {"End", "\x1b[F", {SDL_SCANCODE_END, SDLK_END, KMOD_NONE}, {"End", 0}, Key::named(X::End)},
    {"PgUp", "\x1b[5~", {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE}, {"PageUp", 0}, Key::named(X::PageUp)},
    {"PgDn", "\x1b[6~", {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE}, {"PageDown", 0},
     Key::named(X::PageDown)},
    {"Ins", "\x1b[2~", {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE}, {"Insert", 0}, Key::named(X::Insert)},
    {"Del", "\x1b[3~", {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE}, {"Delete", 0}, Key::named(X::Delete)},
    {"F1", "\x1bOP", {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE}, {"F1", 0}, Key::named(X::F1)},
    {"F5", "\x1b[15~", {SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE}, {"F5", 0}, Key::named(X::F5)},
    {"F12", "\x1b[24~", {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE}, {"F12", 0}, Key::named(X::F12)},
    {"Shift-F3", "\x1b[1;2R", {SDL_SCANCODE_F3, SDLK_F3, KMOD_LSHIFT}, {"F3", b::kShift},
     Key::named(X::F3, kShift)},
    {"Alt-F4", "\x1b[1;3S", {SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT}, {"F4", b::kAlt}, Key::named(X::F4, kAlt)},
    {"Ctrl-Left", "\x1b[1;5D", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL}, {"ArrowLeft", b::kCtrl},
     Key::named(X::Left, kCtrl)},
    {"Ctrl-Right", "\x1b[1;5C", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL}, {"ArrowRight", b::kCtrl},
     Key::named(X::Right, kCtrl)},
    {"Ctrl-Home", "\x1b[1;5H", {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL}, {"Home", b::kCtrl},
     Key::named(X::Home, kCtrl)},
    {"Ctrl-End", "\x1b[1;5F", {SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL}, {"End", b::kCtrl},
     Key::named(X::End, kCtrl)},
    {"Ctrl-PgUp", "\x1b[5;5~", {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL}, {"PageUp", b::kCtrl},
     Key::named(X::PageUp, kCtrl)},
    {"Ctrl-A", "\x01", {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, "a"}, {"a", b::kCtrl}, Key::character(1)},
    {"Ctrl-C", "\x03", {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL}, {"c", b::kCtrl}, Key::character(3)},
    {"Ctrl-[", "\x1b", {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL}, {"[", b::kCtrl},
     Key::character(27)},
    {"Ctrl-\\", "\x1c", {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LCTRL}, {"\\", b::kCtrl},
     Key::character(28)},
    {"Ctrl-]", "\x1d", {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_LCTRL}, {"]", b::kCtrl},
     Key::character(29)},
    {"Ctrl-6", "\x1e", {SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL}, {"6", b::kCtrl}, Key::character(30)},
    {"Ctrl-minus", "\x1f", {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL}, {"-", b::kCtrl}, Key::character(31)},
    {"Ctrl-2", std::string("\0", 1), {SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL}, {"2", b::kCtrl}, Key::ctrl2()},
    {"Alt-x", "\x1bx", {SDL_SCANCODE_X, SDLK_x, KMOD_LALT, "x"}, {"x", b::kAlt}, altKey(X::Letter, 'x')},
    {"Alt-Shift-x", "\x1bX", {SDL_SCANCODE_X, SDLK_x, KMOD_LALT | KMOD_LSHIFT, "X"}, {"X", b::kAlt | b::kShift},
     altKey(X::Letter, 'X')},
    {"Alt-5", "\x1b" "5", {SDL_SCANCODE_5, SDLK_5, KMOD_LALT, "5"}, {"5", b::kAlt}, altKey(X::TopRow, '5')},
    {"Alt-=", "\x1b=", {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, "="}, {"=", b::kAlt}, altKey(X::TopRow, '=')},
    {"Ctrl-Break", std::nullopt, {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL}, {"Pause", b::kCtrl},
     Key::named(X::Break, kCtrl)},
    {"Ctrl-PrtSc", std::nullopt, {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL},
     {"PrintScreen", b::kCtrl}, Key::named(X::PrintScreen, kCtrl)},
};
// clang-format on

std::vector<Key> fromTerminal(const std::string& bytes) {
    // The source has to be the terminal: read as redirected text, the "\n" of Ctrl-Enter would
    // become Enter, 13 instead of 10, and Alt-x would fall apart into Esc and x.
    KeyDecoder decoder(KeyDecoder::Source::Terminal);
    decoder.feed(bytes);
    decoder.flush();  // the wait for the rest of a sequence ran out: a lone ESC is Esc
    // Collects whatever comes out instead of taking the first key, so that a sequence that leaks a
    // second key fails the comparison.
    std::vector<Key> keys;
    while (const auto key = decoder.next()) keys.push_back(*key);
    return keys;
}

std::vector<Key> fromWindow(const WindowPress& press) {
    // A new object for each press, so that nothing carries over from the row before, but the same
    // one for both events of a press.
    WindowKeys window;
    std::vector<Key> keys;
    // SDL_Keysym is filled in its own order: scancode, key code, modifiers and an unused last
    // field. For some presses the key-down gives no key and the text has to bring it.
    if (const auto key = window.keyDown(SDL_Keysym{press.scancode, press.sym, press.mod, 0})) keys.push_back(*key);
    // A text event can hold more than one character, so its keys go into a queue rather than a
    // single value.
    std::deque<Key> typed;
    // An empty text means that no text event took place, as with the arrows and function keys, so
    // none is passed on.
    if (*press.text != '\0') window.text(press.text, typed);
    // Keys from both events are joined, key-down first. For Ctrl-A, which comes with the text "a",
    // the two together must give just byte 1; an a beside it would make two keys and fail the row.
    keys.insert(keys.end(), typed.begin(), typed.end());
    return keys;
}

std::vector<Key> fromBrowser(const BrowserPress& press) {
    // One browser event gives at most one key. No key becomes an empty list, so that a press that
    // is not recognised shows as a failed comparison and the remaining rows still run.
    const auto key = keyFromBrowser(press.key, press.modifiers);
    return key ? std::vector<Key>{*key} : std::vector<Key>{};
}

TEST(KeySourcesTest, TheSameKeyPressedOnEachKeyboardIsTheSameConsoleKey) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A list of exactly one key, which rules out missing and doubled keys as well as wrong
        // ones.
        const std::vector<Key> expected{c.expected};
        // Ctrl-Break and Ctrl-PrtSc have no terminal bytes and are compared on the other two
        // keyboards only.
        if (c.terminal) {
            EXPECT_EQ(fromTerminal(*c.terminal), expected) << "terminal";
        }
        EXPECT_EQ(fromWindow(c.window), expected) << "window";
        // The word after each comparison tells which keyboard differed, and the trace above adds
        // the key's name.
        EXPECT_EQ(fromBrowser(c.browser), expected) << "browser";
    }
}

}  // namespace
}  // namespace molvekan::testing

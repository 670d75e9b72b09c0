// The window's keyboard: every entry of its key tables as SDL reports the press (the named keys,
// the keypad with Num Lock off, Enter, Backspace, Esc and Tab, Ctrl with the punctuation keys, Alt
// with the top row), Ctrl and Alt with letters in any layout, the break keys, the right Alt as
// AltGr, and typed text through code page 437.
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/expected_keys.h"

namespace molvekan::testing {
namespace {

using X = ExtendedKey;
using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;

// One row of the press table: the first fields are what SDL would report, the last is what a fresh
// WindowKeys must answer. Scancode and sym are stored apart because they disagree on layouts other
// than the US one, and some rows depend on that.
struct Press {
    // Goes into the failure message. All rows run inside one test, so this label is what tells
    // which press failed; keep it distinct.
    const char* name;
    // The key's place on the keyboard, whatever the layout prints there. It decides when sym is no
    // Latin letter: the row with sym 0x0430 at the place of F expects byte 6, F being the sixth
    // letter.
    SDL_Scancode scancode;
    // The symbol the layout gives the key. For a Latin letter it wins over the place: the German
    // row has the scancode of Z but SDLK_y, and expects 25 for Y, not 26 for Z.
    SDL_Keycode sym;
    // SDL's KMOD bits, combined with | when several are held. Num Lock is one of them, so the same
    // keypad 8 expects Up with KMOD_NONE and no key with KMOD_NUM. KMOD_RALT must not count as
    // Alt: F10 with it expects the plain F10.
    Uint16 mod;
    // Empty means that the press itself must give no key, either because its character arrives as
    // text (a plain letter, AltGr with Q) or because the press means nothing here (Pause without
    // Ctrl, Shift alone).
    std::optional<Key> expected;
};

// clang-format off
const Press kPresses[] = {
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Key::named(X::Up)},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Key::named(X::Down)},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Key::named(X::Left)},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Key::named(X::Right)},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Key::named(X::Home)},
    {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Key::named(X::End)},
    {"PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Key::named(X::PageUp)},
    {"PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Key::named(X::PageDown)},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Key::named(X::Insert)},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Key::named(X::Delete)},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Key::named(X::F1)},
    {"F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, Key::named(X::F2)},
    {"F3", SDL_SCANCODE_F3, SDLK_F3, KMOD_NONE, Key::named(X::F3)},
    {"F4", SDL_SCANCODE_F4, SDLK_F4, KMOD_NONE, Key::named(X::F4)},
    {"F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, Key::named(X::F5)},
    {"F6", SDL_SCANCODE_F6, SDLK_F6, KMOD_NONE, Key::named(X::F6)},
    {"F7", SDL_SCANCODE_F7, SDLK_F7, KMOD_NONE, Key::named(X::F7)},
    {"F8", SDL_SCANCODE_F8, SDLK_F8, KMOD_NONE, Key::named(X::F8)},
    {"F9", SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, Key::named(X::F9)},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Key::named(X::F10)},
    {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, Key::named(X::F11)},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, Key::named(X::F12)},
    {"Ctrl-Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, Key::named(X::Left, kCtrl)},
    {"Ctrl-End", SDL_SCANCODE_END, SDLK_END, KMOD_RCTRL, Key::named(X::End, kCtrl)},
    {"Shift-F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_LSHIFT, Key::named(X::F2, kShift)},
    {"Alt-F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, Key::named(X::F10, kAlt)},
    {"AltGr-F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_RALT, Key::named(X::F10)},
    // The keypad: the cursor block with Num Lock off, its digits as text with it on.
    {"KeypadUp", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Key::named(X::Up)},
    {"KeypadDown", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, Key::named(X::Down)},
    {"KeypadLeft", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, Key::named(X::Left)},
    {"KeypadRight", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, Key::named(X::Right)},
    {"KeypadHome", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, Key::named(X::Home)},
    {"KeypadEnd", SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, Key::named(X::End)},
    {"KeypadPageUp", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, Key::named(X::PageUp)},
    {"KeypadPageDown", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, Key::named(X::PageDown)},
    {"KeypadInsert", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, Key::named(X::Insert)},
    {"KeypadDelete", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Key::named(X::Delete)},
    {"KeypadEightWithNumLock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, std::nullopt},
    // Keys that give a byte, alone and with Ctrl.
    {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Key::character(13)},
    {"CtrlEnter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, Key::character(10)},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, Key::character(13)},
    {"CtrlKeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LCTRL, Key::character(10)},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Key::character(8)},
    {"CtrlBackspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL, Key::character(8)},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Key::character(27)},
    {"CtrlEscape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LCTRL, Key::character(27)},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Key::character(9)},
    {"ShiftTab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, Key::named(X::Tab, kShift)},
    {"CtrlTab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LCTRL, std::nullopt},
    // Ctrl with the punctuation keys: the control bytes above 26; Ctrl-2.
    {"Ctrl-[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL, Key::character(27)},
    {"Ctrl-\\", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LCTRL, Key::character(28)},
    {"Ctrl-]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_LCTRL, Key::character(29)},
    {"Ctrl-6", SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL, Key::character(30)},
    {"Ctrl--", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL, Key::character(31)},
    {"Ctrl-2", SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, Key::named(X::Ctrl2, kCtrl)},
    {"Ctrl-3", SDL_SCANCODE_3, SDLK_3, KMOD_LCTRL, std::nullopt},
    // Ctrl and Alt with letters: by the layout's letter, else by the key's place.
    {"Ctrl-C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, Key::character(3)},
    {"Ctrl-Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, Key::character(26)},
    {"CtrlShift-A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_LSHIFT, Key::character(1)},
    {"Ctrl-YOnAGermanLayout", SDL_SCANCODE_Z, SDLK_y, KMOD_LCTRL, Key::character(25)},
    {"Ctrl-LetterOfACyrillicLayout", SDL_SCANCODE_F, 0x0430, KMOD_LCTRL, Key::character(6)},
    {"Alt-X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, altKey(X::Letter, 'x')},
    {"AltShift-X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT | KMOD_LSHIFT, altKey(X::Letter, 'X')},
    {"AltGr-Q", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, std::nullopt},
    {"CtrlAlt-X", SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL | KMOD_LALT, std::nullopt},
    {"PlainLetter", SDL_SCANCODE_X, SDLK_x, KMOD_NONE, std::nullopt},
    // Alt with the top row: 1 to 9, 0 and the two keys after it.
    {"Alt-1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, altKey(X::TopRow, '1')},
    {"Alt-2", SDL_SCANCODE_2, SDLK_2, KMOD_LALT, altKey(X::TopRow, '2')},
    {"Alt-3", SDL_SCANCODE_3, SDLK_3, KMOD_LALT, altKey(X::TopRow, '3')},
    {"Alt-4", SDL_SCANCODE_4, SDLK_4, KMOD_LALT, altKey(X::TopRow, '4')},
    {"Alt-5", SDL_SCANCODE_5, SDLK_5, KMOD_LALT, altKey(X::TopRow, '5')},
    {"Alt-6", SDL_SCANCODE_6, SDLK_6, KMOD_LALT, altKey(X::TopRow, '6')},
    {"Alt-7", SDL_SCANCODE_7, SDLK_7, KMOD_LALT, altKey(X::TopRow, '7')},
    {"Alt-8", SDL_SCANCODE_8, SDLK_8, KMOD_LALT, altKey(X::TopRow, '8')},
    {"Alt-9", SDL_SCANCODE_9, SDLK_9, KMOD_LALT, altKey(X::TopRow, '9')},
    {"Alt-0", SDL_SCANCODE_0, SDLK_0, KMOD_LALT, altKey(X::TopRow, '0')},
    {"Alt--", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LALT, altKey(X::TopRow, '-')},
    {"Alt-=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, altKey(X::TopRow, '=')},
    // The break keys and Ctrl-PrtSc; without Ctrl they give nothing.
    {"CtrlPause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, Key::named(X::Break, kCtrl)},
    {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, std::nullopt},
    {"CtrlPrintScreen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL, Key::named(X::PrintScreen, kCtrl)},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, std::nullopt},
    {"ShiftAlone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
};
// clang-format on

TEST(WindowKeysTest, EachPressGivesItsKey) {
    for (const Press& press : kPresses) {
        // A new object for each row: a press can affect what a later text call gives, so sharing
        // one would let rows influence each other and make their order matter.
        WindowKeys keys;
        // The initialisers follow the member order of SDL2's SDL_Keysym: scancode, sym, mod and an
        // unused field, which is set to 0.
        const SDL_Keysym pressed{press.scancode, press.sym, press.mod, 0};
        // Both sides are optionals, so a row passes when both are empty or both hold equal keys; a
        // key where none is expected fails too. EXPECT rather than ASSERT lets the remaining rows
        // run after a failure.
        EXPECT_EQ(keys.keyDown(pressed), press.expected) << press.name;
    }
}

// Plays one keystroke the way SDL delivers it, the key press first and its text second, and
// returns the keys that the text added.
std::deque<Key> textAfter(const SDL_Keysym& pressed, const char* utf8) {
    WindowKeys keys;
    // The returned key is dropped on purpose. The call is made for what it leaves in the object:
    // whether the text that follows is to be typed or swallowed. It must therefore come before
    // text().
    keys.keyDown(pressed);
    // Starts empty, so the result holds nothing but what the one text call appended.
    std::deque<Key> typed;
    // One call may carry several UTF-8 characters, each converted by itself: the test below passes
    // six and expects four keys, in the order of the text.
    keys.text(utf8, typed);
    return typed;
}

TEST(WindowKeysTest, TextBecomesCodePage437CharactersUnlessItsPressGaveAKey) {
    // A press without modifiers gives no key of its own, so its text has to supply the character.
    const SDL_Keysym plainA{SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0};
    // The right Alt with Q, for which the table above expects no key; the text must get through
    // just as for a plain letter.
    const SDL_Keysym altGrQ{SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, 0};
    // The left Alt with X, for which the table expects an Alt key from the press itself. This is
    // the case where the text must be held back.
    const SDL_Keysym altX{SDL_SCANCODE_X, SDLK_x, KMOD_LALT, 0};
    // ASCII letters have the same number in code page 437, so "a" stays 97.
    EXPECT_EQ(textAfter(plainA, "a"), std::deque<Key>{Key::character('a')});
    // ä Ä ° ß, and what the code page lacks (€) or puts below byte 32 (§) gives nothing.
    EXPECT_EQ(textAfter(plainA, "\xC3\xA4\xC3\x84\xC2\xB0\xC3\x9F\xE2\x82\xAC\xC2\xA7"),
              (std::deque<Key>{Key::character(132), Key::character(142), Key::character(248), Key::character(225)}));
    // Guards against treating the right Alt like the left one, which would swallow the characters
    // that many layouts put behind AltGr.
    EXPECT_EQ(textAfter(altGrQ, "@"), std::deque<Key>{Key::character('@')}) << "AltGr types";
    // Without this rule a single Alt-X would arrive twice, as the Alt key from keyDown and as a
    // typed x from the text.
    EXPECT_EQ(textAfter(altX, "x"), std::deque<Key>{}) << "the Alt-letter's letter is not typed too";
}

}  // namespace
}  // namespace molvekan::testing

/*
 * Turns a key into an editor action and its effect on insert mode by a linear search of one
 * compile-time table. Small constexpr builders write the entries, each a key range joined to a
 * binding. The line editor asks bindingFor about each key, both when it acts on it and while it
 * gathers typed-ahead characters. The first match wins, so where ranges overlap the narrower entry
 * has to stand first.
 */
#include "console/editor_keys.h"

namespace molvekan {
namespace {

using enum EditorAction;
using enum InsertEffect;

// A single code is a range with equal ends. The modifier 0 is only a filler, as matching returns
// before it looks at modifiers for bytes.
constexpr KeyTableEntry byte(std::uint8_t code, EditorAction action, InsertEffect insert = Unchanged) {
    return {{Key::Kind::Byte, code, code, 0}, {action, insert}};
}
constexpr KeyTableEntry bytes(std::uint8_t low, std::uint8_t high, EditorAction action) {
    return {{Key::Kind::Byte, low, high, 0}, {action, Unchanged}};
}
// The modifier state must match exactly unless it is kAny, so Left needs separate entries: kNone
// gives Left, kCtrl gives WordLeft.
constexpr KeyTableEntry named(ExtendedKey key, std::uint8_t mods, EditorAction action,
                              InsertEffect insert = Unchanged) {
    const auto code = static_cast<std::uint8_t>(key);
    return {{Key::Kind::Named, code, code, mods}, {action, insert}};
}
// One key exactly as the key sources name it.
constexpr KeyTableEntry exactly(Key key, EditorAction action, InsertEffect insert = Unchanged) {
    // Only the extended code and modifiers are taken over, so the key passed in has to be a named
    // one.
    return named(key.extended, key.modifiers, action, insert);
}
// Covers the enumerators numbered from low to high, both included, so their numeric order in
// ExtendedKey decides what is matched.
constexpr KeyTableEntry namedRange(ExtendedKey low, ExtendedKey high, std::uint8_t mods, EditorAction action) {
    return {{Key::Kind::Named, static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high), mods},
            {action, Unchanged}};
}

constexpr std::uint8_t kNone = modifier::kNone;
constexpr std::uint8_t kCtrl = modifier::kCtrl;
constexpr std::uint8_t kShift = modifier::kShift;
constexpr std::uint8_t kAlt = modifier::kAlt;
// Matches only when some modifier is held: plain F1 gives Nothing, F1 with Shift gives Bell.
constexpr std::uint8_t kAny = KeyMatch::kAnyModifier;

// clang-format off
constexpr std::array kKeyTable{
    // The characters an extended keyboard cannot deliver as typed: before the printable range.
    byte(253, Ignore), byte(224, Ignore), byte(240, Ignore),
    bytes(32, 255, Character),
    byte(1, Character), byte(4, Character), byte(15, Character), byte(16, Character),
    byte(17, Character), byte(19, Character), bytes(22, 26, Character),
    byte(13, Enter),
    byte(8, Backspace),
    named(ExtendedKey::Delete, kNone, Delete),
    byte(29, Left, Off), named(ExtendedKey::Left, kNone, Left, Off),
    byte(28, Right, Off), named(ExtendedKey::Right, kNone, Right, Off),
    byte(11, Home, Off), named(ExtendedKey::Home, kNone, Home, Off),
    byte(14, End, Off), named(ExtendedKey::End, kNone, End, Off),
    byte(2, WordLeft, Off), named(ExtendedKey::Left, kCtrl, WordLeft, Off),
    byte(6, WordRight, Off), named(ExtendedKey::Right, kCtrl, WordRight, Off),
    byte(5, ClearToEnd, Off), named(ExtendedKey::End, kCtrl, ClearToEnd, Off),
    byte(27, ClearLine, Off), byte(21, ClearLine, Off),
    byte(18, ToggleInsert, Toggle), named(ExtendedKey::Insert, kNone, ToggleInsert, Toggle),
    byte(9, Tab),
    byte(20, FunctionKeyLine),
    byte(3, Break), exactly(Key::ctrlBreak(), Break),
    byte(10, Nothing, Off),
    namedRange(ExtendedKey::F1, ExtendedKey::F12, kNone, Nothing),
    named(ExtendedKey::Up, kNone, Bell), named(ExtendedKey::Down, kNone, Bell),
    named(ExtendedKey::PageUp, kNone, Bell), named(ExtendedKey::PageDown, kNone, Bell),
    named(ExtendedKey::Home, kCtrl, Bell), named(ExtendedKey::PageUp, kCtrl, Bell),
    named(ExtendedKey::PageDown, kCtrl, Bell),
    named(ExtendedKey::Tab, kShift, Bell), exactly(Key::ctrl2(), Bell), exactly(Key::ctrlPrintScreen(), Bell),
    byte(7, Bell), byte(12, Bell), byte(30, Bell), byte(31, Bell),
    named(ExtendedKey::Letter, kAlt, Bell), named(ExtendedKey::TopRow, kAlt, Bell),
    namedRange(ExtendedKey::F1, ExtendedKey::F12, kAny, Bell),
};
// clang-format on

}  // namespace

EditorBinding bindingFor(const Key& key) {
    // Byte 224 stops at its own Ignore entry, while 65 passes the three Ignore entries and stops
    // at 32 to 255 as Character.
    for (const KeyTableEntry& entry : kKeyTable) {
        if (entry.key.matches(key)) return entry.binding;
    }
    // Byte 0 is the only byte code that gets here.
    return {EditorAction::Ignore, InsertEffect::Unchanged};
}

}  // namespace molvekan

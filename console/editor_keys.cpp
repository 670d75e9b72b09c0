#include "console/editor_keys.h"

namespace molvekan {
namespace {

using A = EditorAction;
using I = InsertEffect;
using X = ExtendedKey;

constexpr KeyTableEntry byte(std::uint8_t b, A action, I insert = I::Unchanged) {
    return {{Key::Kind::Byte, b, b, 0}, {action, insert}};
}
constexpr KeyTableEntry bytes(std::uint8_t low, std::uint8_t high, A action) {
    return {{Key::Kind::Byte, low, high, 0}, {action, I::Unchanged}};
}
constexpr KeyTableEntry named(X key, std::uint8_t mods, A action, I insert = I::Unchanged) {
    const auto k = static_cast<std::uint8_t>(key);
    return {{Key::Kind::Named, k, k, mods}, {action, insert}};
}
// One key exactly as the key sources name it.
constexpr KeyTableEntry exactly(Key key, A action, I insert = I::Unchanged) {
    return named(key.extended, key.modifiers, action, insert);
}
constexpr KeyTableEntry namedRange(X low, X high, std::uint8_t mods, A action) {
    return {{Key::Kind::Named, static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high), mods},
            {action, I::Unchanged}};
}

constexpr std::uint8_t kNone = modifier::kNone;
constexpr std::uint8_t kCtrl = modifier::kCtrl;
constexpr std::uint8_t kShift = modifier::kShift;
constexpr std::uint8_t kAlt = modifier::kAlt;
constexpr std::uint8_t kAny = KeyMatch::kAnyModifier;

// clang-format off
constexpr std::array kKeyTable{
    // The characters an extended keyboard cannot deliver as typed: before the printable range.
    byte(253, A::Ignore), byte(224, A::Ignore), byte(240, A::Ignore),
    bytes(32, 255, A::Character),
    byte(1, A::Character), byte(4, A::Character), byte(15, A::Character), byte(16, A::Character),
    byte(17, A::Character), byte(19, A::Character), bytes(22, 26, A::Character),
    byte(13, A::Enter),
    byte(8, A::Backspace),
    named(X::Delete, kNone, A::Delete),
    byte(29, A::Left, I::Off), named(X::Left, kNone, A::Left, I::Off),
    byte(28, A::Right, I::Off), named(X::Right, kNone, A::Right, I::Off),
    byte(11, A::Home, I::Off), named(X::Home, kNone, A::Home, I::Off),
    byte(14, A::End, I::Off), named(X::End, kNone, A::End, I::Off),
    byte(2, A::WordLeft, I::Off), named(X::Left, kCtrl, A::WordLeft, I::Off),
    byte(6, A::WordRight, I::Off), named(X::Right, kCtrl, A::WordRight, I::Off),
    byte(5, A::ClearToEnd, I::Off), named(X::End, kCtrl, A::ClearToEnd, I::Off),
    byte(27, A::ClearLine, I::Off), byte(21, A::ClearLine, I::Off),
    byte(18, A::ToggleInsert, I::Toggle), named(X::Insert, kNone, A::ToggleInsert, I::Toggle),
    byte(9, A::Tab),
    byte(20, A::FunctionKeyLine),
    byte(3, A::Break), exactly(Key::ctrlBreak(), A::Break),
    byte(10, A::Nothing, I::Off),
    namedRange(X::F1, X::F12, kNone, A::Nothing),
    named(X::Up, kNone, A::Bell), named(X::Down, kNone, A::Bell),
    named(X::PageUp, kNone, A::Bell), named(X::PageDown, kNone, A::Bell),
    named(X::Home, kCtrl, A::Bell), named(X::PageUp, kCtrl, A::Bell), named(X::PageDown, kCtrl, A::Bell),
    named(X::Tab, kShift, A::Bell), exactly(Key::ctrl2(), A::Bell), exactly(Key::ctrlPrintScreen(), A::Bell),
    byte(7, A::Bell), byte(12, A::Bell), byte(30, A::Bell), byte(31, A::Bell),
    named(X::Letter, kAlt, A::Bell), named(X::TopRow, kAlt, A::Bell),
    namedRange(X::F1, X::F12, kAny, A::Bell),
};
// clang-format on

}  // namespace

EditorBinding bindingFor(const Key& key) {
    for (const KeyTableEntry& entry : kKeyTable) {
        if (entry.key.matches(key)) return entry.binding;
    }
    return {EditorAction::Ignore, InsertEffect::Unchanged};
}

}  // namespace molvekan

// One key press as the console's keyboard delivers it: a byte 1..255 (a character key or a Ctrl-letter)
// or a named extended key with its Shift/Ctrl/Alt state. The line editor gives keys their meaning.
// Every key source names the keys that have more than one possible spelling (Ctrl-Break, Ctrl-2,
// the Alt keys) through the constructors below, so that the editor's table has each of them once.
#pragma once

#include <cstdint>
#include <optional>

namespace molvekan {

// clang-format off
enum class ExtendedKey : std::uint8_t {
    None,
    Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Tab,          // only with a modifier: Shift-Tab
    Letter,       // Alt with a letter; the letter is in Key::byte
    TopRow,       // Alt with a top-row key 1..9, 0, -, =; the key is in Key::byte
    Ctrl2,        // Ctrl-2, the NUL key
    PrintScreen,  // Ctrl-PrtSc
    Break,        // Ctrl-Break
};
// clang-format on

namespace modifier {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kShift = 1;
inline constexpr std::uint8_t kCtrl = 2;
inline constexpr std::uint8_t kAlt = 4;
}  // namespace modifier

struct Key {
    enum class Kind : std::uint8_t { Byte, Named, EndOfInput };

    Kind kind = Kind::Byte;
    std::uint8_t byte = 0;
    ExtendedKey extended = ExtendedKey::None;
    std::uint8_t modifiers = modifier::kNone;

    static constexpr Key character(std::uint8_t b) { return Key{Kind::Byte, b, ExtendedKey::None, 0}; }
    static constexpr Key named(ExtendedKey k, std::uint8_t mods = modifier::kNone) {
        return Key{Kind::Named, 0, k, mods};
    }
    static constexpr Key endOfInput() { return Key{Kind::EndOfInput, 0, ExtendedKey::None, 0}; }

    // The keys that are only ever pressed with Ctrl carry it.
    static constexpr Key ctrlBreak() { return named(ExtendedKey::Break, modifier::kCtrl); }
    static constexpr Key ctrl2() { return named(ExtendedKey::Ctrl2, modifier::kCtrl); }
    static constexpr Key ctrlPrintScreen() { return named(ExtendedKey::PrintScreen, modifier::kCtrl); }

    // Alt with the key that types this character: a letter A..Z or a..z (the letter kept as
    // typed), or a top-row key 1..9, 0, -, =. Nothing for any other character.
    static constexpr std::optional<Key> altWith(std::uint8_t c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool topRow = (c >= '0' && c <= '9') || c == '-' || c == '=';
        if (!letter && !topRow) return std::nullopt;
        return Key{Kind::Named, c, letter ? ExtendedKey::Letter : ExtendedKey::TopRow, modifier::kAlt};
    }

    friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace molvekan

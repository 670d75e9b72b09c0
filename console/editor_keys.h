// The line editor's key table: what each key does while a line is edited, and what it does to
// insert mode. One constexpr array, searched in order; a key found nowhere is ignored without a sound.
#pragma once

#include <array>
#include <cstdint>

#include "platform/key.h"

namespace molvekan {

enum class EditorAction : std::uint8_t {
    Character,  // the byte goes into the text
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    WordLeft,
    WordRight,
    ClearToEnd,
    ClearLine,
    ToggleInsert,
    Tab,
    FunctionKeyLine,
    Break,
    Nothing,  // a key with a function that does nothing here (Ctrl-J, the empty F-keys)
    Bell,     // a key without a function that sounds the bell
    Ignore,   // a key without a function and without a sound
};

enum class InsertEffect : std::uint8_t { Unchanged, Off, Toggle };

struct EditorBinding {
    EditorAction action;
    InsertEffect insert;
};

// Which keys an entry covers: a range of bytes, or a range of extended keys with one modifier state.
struct KeyMatch {
    static constexpr std::uint8_t kAnyModifier = 0xFF;  // Shift, Ctrl or Alt, alone or together

    Key::Kind kind;
    std::uint8_t low;  // byte, or ExtendedKey as a number
    std::uint8_t high;
    std::uint8_t modifiers;

    constexpr bool matches(const Key& key) const {
        if (key.kind != kind) return false;
        const std::uint8_t value = kind == Key::Kind::Byte ? key.byte : static_cast<std::uint8_t>(key.extended);
        if (value < low || value > high) return false;
        if (kind == Key::Kind::Byte) return true;
        return modifiers == kAnyModifier ? key.modifiers != 0 : key.modifiers == modifiers;
    }
};

struct KeyTableEntry {
    KeyMatch key;
    EditorBinding binding;
};

// The binding for a key: the first entry that matches, else Ignore.
EditorBinding bindingFor(const Key& key);

// Letters and digits; every other byte is a non-word character.
constexpr bool isWordCharacter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace molvekan

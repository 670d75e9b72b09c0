#include "platform/web/browser_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace molvekan {
namespace {

using X = ExtendedKey;

// Keys that are named extended keys and keep Shift, Ctrl and Alt.
struct NamedKey {
    std::string_view name;
    ExtendedKey key;
};

// clang-format off
constexpr auto kNamedKeys = std::to_array<NamedKey>({
    {"ArrowUp", X::Up},     {"ArrowDown", X::Down},     {"ArrowLeft", X::Left}, {"ArrowRight", X::Right},
    {"Home", X::Home},      {"End", X::End},            {"PageUp", X::PageUp},  {"PageDown", X::PageDown},
    {"Insert", X::Insert},  {"Delete", X::Delete},      {"F1", X::F1},          {"F2", X::F2},
    {"F3", X::F3},          {"F4", X::F4},              {"F5", X::F5},          {"F6", X::F6},
    {"F7", X::F7},          {"F8", X::F8},              {"F9", X::F9},          {"F10", X::F10},
    {"F11", X::F11},        {"F12", X::F12},
});
// clang-format on

// Keys that give a byte: the byte alone and with Ctrl.
struct ByteKey {
    std::string_view name;
    std::uint8_t plain;
    std::uint8_t withCtrl;
};

constexpr auto kByteKeys = std::to_array<ByteKey>({
    {"Enter", 13, 10},  // Ctrl-Enter is Ctrl-J
    {"Backspace", 8, 8},
    {"Escape", 27, 27},
    {"Tab", 9, 9},
});

// Ctrl with a character other than a letter: the control bytes above 26, and Ctrl-2 (NUL).
struct CtrlCharacter {
    char32_t character;
    Key key;
};

// clang-format off
constexpr auto kCtrlCharacters = std::to_array<CtrlCharacter>({
    {U'[', Key::character(27)}, {U'\\', Key::character(28)}, {U']', Key::character(29)},
    {U'6', Key::character(30)}, {U'^', Key::character(30)},  {U'-', Key::character(31)},
    {U'_', Key::character(31)}, {U'2', Key::ctrl2()},         {U'@', Key::ctrl2()},
});
// clang-format on

std::uint8_t pcModifiers(unsigned modifiers) {
    return static_cast<std::uint8_t>(modifiers &
                                     (browser_modifier::kShift | browser_modifier::kCtrl | browser_modifier::kAlt));
}

bool has(unsigned modifiers, unsigned bit) { return (modifiers & bit) != 0; }

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

std::optional<Key> namedKey(std::string_view name, unsigned modifiers) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) return Key::named(named.key, pcModifiers(modifiers));
    }
    for (const ByteKey& key : kByteKeys) {
        if (key.name != name) continue;
        if (name == "Tab" && has(modifiers, browser_modifier::kShift)) return Key::named(X::Tab, modifier::kShift);
        return Key::character(has(modifiers, browser_modifier::kCtrl) ? key.withCtrl : key.plain);
    }
    const bool ctrl = has(modifiers, browser_modifier::kCtrl);
    if (name == "Cancel" || (name == "Pause" && ctrl)) return Key::ctrlBreak();
    if (name == "PrintScreen" && ctrl) return Key::ctrlPrintScreen();
    return std::nullopt;
}

std::optional<Key> ctrlCharacter(char32_t c) {
    if (isAsciiLetter(c)) return Key::character(static_cast<std::uint8_t>((c | 0x20) - U'a' + 1));
    for (const CtrlCharacter& entry : kCtrlCharacters) {
        if (entry.character == c) return entry.key;
    }
    return std::nullopt;
}

std::optional<Key> characterKey(char32_t c, unsigned modifiers) {
    const bool altGraph = has(modifiers, browser_modifier::kAltGraph);
    if (has(modifiers, browser_modifier::kCtrl) && !altGraph) return ctrlCharacter(c);
    if (has(modifiers, browser_modifier::kAlt) && !altGraph && c < 0x80) {
        if (const auto alt = Key::altWith(static_cast<std::uint8_t>(c))) return alt;
    }
    // Other characters typed with Alt (Option on some systems) are characters.
    if (const auto byte = typedCharacterToCp437(c)) return Key::character(*byte);
    return std::nullopt;
}

// Layout of a packed key: the byte in bits 0-7, the extended key in 8-15, the kind in 16-17,
// the modifiers in 18-20, and bit 24 always set.
constexpr std::uint32_t kPresent = std::uint32_t{1} << 24;

}  // namespace

std::optional<Key> keyFromBrowser(std::string_view key, unsigned modifiers) {
    std::size_t at = 0;
    const std::optional<char32_t> c = decodeUtf8(key, at);
    if (c && at == key.size()) return characterKey(*c, modifiers);
    return namedKey(key, modifiers);
}

std::uint32_t packKey(const Key& key) {
    return kPresent | key.byte | static_cast<std::uint32_t>(key.extended) << 8 |
           static_cast<std::uint32_t>(key.kind) << 16 | static_cast<std::uint32_t>(key.modifiers) << 18;
}

Key unpackKey(std::uint32_t packed) {
    return Key{static_cast<Key::Kind>((packed >> 16) & 0x3), static_cast<std::uint8_t>(packed & 0xFF),
               static_cast<ExtendedKey>((packed >> 8) & 0xFF), static_cast<std::uint8_t>((packed >> 18) & 0x7)};
}

}  // namespace molvekan

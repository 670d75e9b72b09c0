#include "platform/window/window_keys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace molvekan {
namespace {

struct NamedKey {
    SDL_Scancode scancode;
    ExtendedKey key;
};

constexpr auto kNamedKeys = std::to_array<NamedKey>({
    {SDL_SCANCODE_UP, ExtendedKey::Up},         {SDL_SCANCODE_DOWN, ExtendedKey::Down},
    {SDL_SCANCODE_LEFT, ExtendedKey::Left},     {SDL_SCANCODE_RIGHT, ExtendedKey::Right},
    {SDL_SCANCODE_HOME, ExtendedKey::Home},     {SDL_SCANCODE_END, ExtendedKey::End},
    {SDL_SCANCODE_PAGEUP, ExtendedKey::PageUp}, {SDL_SCANCODE_PAGEDOWN, ExtendedKey::PageDown},
    {SDL_SCANCODE_INSERT, ExtendedKey::Insert}, {SDL_SCANCODE_DELETE, ExtendedKey::Delete},
    {SDL_SCANCODE_F1, ExtendedKey::F1},         {SDL_SCANCODE_F2, ExtendedKey::F2},
    {SDL_SCANCODE_F3, ExtendedKey::F3},         {SDL_SCANCODE_F4, ExtendedKey::F4},
    {SDL_SCANCODE_F5, ExtendedKey::F5},         {SDL_SCANCODE_F6, ExtendedKey::F6},
    {SDL_SCANCODE_F7, ExtendedKey::F7},         {SDL_SCANCODE_F8, ExtendedKey::F8},
    {SDL_SCANCODE_F9, ExtendedKey::F9},         {SDL_SCANCODE_F10, ExtendedKey::F10},
    {SDL_SCANCODE_F11, ExtendedKey::F11},       {SDL_SCANCODE_F12, ExtendedKey::F12},
});

// With Num Lock off the keypad is the cursor block; with it on, its digits come as text.
constexpr auto kKeypadKeys = std::to_array<NamedKey>({
    {SDL_SCANCODE_KP_8, ExtendedKey::Up},
    {SDL_SCANCODE_KP_2, ExtendedKey::Down},
    {SDL_SCANCODE_KP_4, ExtendedKey::Left},
    {SDL_SCANCODE_KP_6, ExtendedKey::Right},
    {SDL_SCANCODE_KP_7, ExtendedKey::Home},
    {SDL_SCANCODE_KP_1, ExtendedKey::End},
    {SDL_SCANCODE_KP_9, ExtendedKey::PageUp},
    {SDL_SCANCODE_KP_3, ExtendedKey::PageDown},
    {SDL_SCANCODE_KP_0, ExtendedKey::Insert},
    {SDL_SCANCODE_KP_PERIOD, ExtendedKey::Delete},
});

// Keys that give a byte by themselves, and the byte they give with Ctrl.
struct ByteKey {
    SDL_Scancode scancode;
    std::uint8_t plain;
    std::uint8_t withCtrl;
};

constexpr auto kByteKeys = std::to_array<ByteKey>({
    {SDL_SCANCODE_RETURN, 13, 10},
    {SDL_SCANCODE_KP_ENTER, 13, 10},
    {SDL_SCANCODE_BACKSPACE, 8, 8},
    {SDL_SCANCODE_ESCAPE, 27, 27},
});

// A key at its place on the keyboard and the byte it stands for.
struct PlacedByte {
    SDL_Scancode scancode;
    std::uint8_t byte;
};

// Ctrl with these keys gives the control bytes above 26.
constexpr auto kCtrlPunctuation = std::to_array<PlacedByte>({
    {SDL_SCANCODE_LEFTBRACKET, 27},
    {SDL_SCANCODE_BACKSLASH, 28},
    {SDL_SCANCODE_RIGHTBRACKET, 29},
    {SDL_SCANCODE_6, 30},
    {SDL_SCANCODE_MINUS, 31},
});

// The top row that Alt combines with: 1 to 9, 0, the two keys after it.
constexpr auto kTopRow = std::to_array<PlacedByte>({
    {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'},
    {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='},
});

template <typename Entry, std::size_t N>
const Entry* find(const std::array<Entry, N>& table, SDL_Scancode scancode) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.scancode == scancode; });
    return found == table.end() ? nullptr : &*found;
}

// Only the left Alt key is Alt: the right one is AltGr on most layouts (SDL reports it as the right
// Alt there), and the characters it makes come as text.
std::uint8_t modifiersOf(Uint16 mod) {
    std::uint8_t modifiers = modifier::kNone;
    if ((mod & KMOD_SHIFT) != 0) modifiers |= modifier::kShift;
    if ((mod & KMOD_CTRL) != 0) modifiers |= modifier::kCtrl;
    if ((mod & KMOD_LALT) != 0) modifiers |= modifier::kAlt;
    return modifiers;
}

// The letter a key stands for in the current layout, else at its place on the keyboard.
std::optional<std::uint8_t> letterOf(const SDL_Keysym& pressed) {
    if (pressed.sym >= SDLK_a && pressed.sym <= SDLK_z) return static_cast<std::uint8_t>(pressed.sym);
    if (pressed.scancode >= SDL_SCANCODE_A && pressed.scancode <= SDL_SCANCODE_Z)
        return static_cast<std::uint8_t>('a' + (pressed.scancode - SDL_SCANCODE_A));
    return std::nullopt;
}

std::optional<Key> namedKeyOf(const SDL_Keysym& pressed, std::uint8_t modifiers) {
    const NamedKey* named = find(kNamedKeys, pressed.scancode);
    if (named == nullptr && (pressed.mod & KMOD_NUM) == 0) named = find(kKeypadKeys, pressed.scancode);
    if (named != nullptr) return Key::named(named->key, modifiers);
    if (pressed.scancode == SDL_SCANCODE_TAB) {
        if (modifiers == modifier::kNone) return Key::character(9);
        if (modifiers == modifier::kShift) return Key::named(ExtendedKey::Tab, modifier::kShift);
        return std::nullopt;
    }
    if (const ByteKey* byteKey = find(kByteKeys, pressed.scancode)) {
        return Key::character((modifiers & modifier::kCtrl) != 0 ? byteKey->withCtrl : byteKey->plain);
    }
    if ((modifiers & modifier::kCtrl) == 0) return std::nullopt;
    if (pressed.scancode == SDL_SCANCODE_PAUSE) return Key::ctrlBreak();
    if (pressed.scancode == SDL_SCANCODE_PRINTSCREEN) return Key::ctrlPrintScreen();
    return std::nullopt;
}

// Ctrl or Alt with a character key; the text such a press may bring along is not typed.
std::optional<Key> combinationOf(const SDL_Keysym& pressed, std::uint8_t modifiers) {
    const std::uint8_t ctrlOrAlt = modifiers & (modifier::kCtrl | modifier::kAlt);
    if (ctrlOrAlt == modifier::kCtrl) {
        if (const auto letter = letterOf(pressed)) return Key::character(static_cast<std::uint8_t>(*letter - 'a' + 1));
        if (pressed.scancode == SDL_SCANCODE_2) return Key::ctrl2();
        if (const PlacedByte* control = find(kCtrlPunctuation, pressed.scancode)) return Key::character(control->byte);
    }
    if (ctrlOrAlt == modifier::kAlt) {
        // The letter as Shift makes it, as a terminal sends it after ESC.
        const bool shift = (modifiers & modifier::kShift) != 0;
        if (const auto letter = letterOf(pressed))
            return Key::altWith(shift ? static_cast<std::uint8_t>(*letter - 'a' + 'A') : *letter);
        if (const PlacedByte* top = find(kTopRow, pressed.scancode)) return Key::altWith(top->byte);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Key> WindowKeys::keyDown(const SDL_Keysym& pressed) {
    const std::uint8_t modifiers = modifiersOf(pressed.mod);
    textTaken_ = (modifiers & (modifier::kCtrl | modifier::kAlt)) != 0;
    if (const auto named = namedKeyOf(pressed, modifiers)) return named;
    return combinationOf(pressed, modifiers);
}

void WindowKeys::text(const char* utf8, std::deque<Key>& out) {
    if (textTaken_) return;
    const std::string_view bytes(utf8);
    for (std::size_t at = 0; at < bytes.size();) {
        const auto codePoint = decodeUtf8(bytes, at);
        if (!codePoint) continue;
        if (const auto byte = typedCharacterToCp437(*codePoint)) out.push_back(Key::character(*byte));
    }
}

}  // namespace molvekan

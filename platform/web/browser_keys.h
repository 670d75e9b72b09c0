// The browser's key events as the keys of a PC keyboard. A key event names its key as the
// browser's `key` value: one typed character ("a", "ä", " "), or a key name ("Enter", "ArrowLeft",
// "F5"). Characters go through their code page 437 byte; Ctrl with a letter gives the byte 1..26,
// Alt with a letter or top-row key the named Alt key; the editing and function keys keep Shift,
// Ctrl and Alt. Ctrl-C is the byte 3 and Ctrl-Pause (which some systems call "Cancel") Ctrl-Break.
// Events that are no key of the keyboard (Shift alone, a dead key) give nothing, and the browser
// keeps them. Keys cross to the page's script packed into one number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key.h"

namespace molvekan {

// The modifier bits the page passes with a key event.
namespace browser_modifier {
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kCtrl = 2;
inline constexpr unsigned kAlt = 4;
// AltGr: on some systems it also sets Ctrl and Alt, but it types characters.
inline constexpr unsigned kAltGraph = 8;
}  // namespace browser_modifier

std::optional<Key> keyFromBrowser(std::string_view key, unsigned modifiers);

// A key as one number that is never 0, and back.
std::uint32_t packKey(const Key& key);
Key unpackKey(std::uint32_t packed);

}  // namespace molvekan

// The browser's key events as the keys of the console's keyboard. An event names its key by the browser's
// `key` value: a typed character ("ä"), which goes through its code page 437 byte, or a key name
// ("ArrowLeft", "F5"). Ctrl with a letter gives the byte 1..26, Alt with a letter the named Alt key,
// Ctrl-Pause ("Cancel" on some systems) Ctrl-Break; events that are no key (Shift alone, a dead
// key) give nothing. Keys cross to the page's script packed into one number.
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

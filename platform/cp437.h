// Code page 437, the console's character set: each byte's Unicode character and the way back.
// Bytes 1..31 and 127 are graphic glyphs of the font (byte 1 is U+263A), as the screen shows them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace molvekan {

extern const std::array<char32_t, 256> kCp437ToUnicode;

// The byte for a Unicode character, if code page 437 has it (byte 0 is never returned).
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

// The byte a typed character puts into a line: only characters from byte 32 up. A character whose
// byte lies below 32 (such as "§" or "♪") is shown by that byte's glyph but typed it would act as a
// control key, so it gives nothing, like a character the code page lacks.
std::optional<std::uint8_t> typedCharacterToCp437(char32_t codePoint);

// A UTF-8 text as code page 437 bytes; characters the code page lacks, and malformed bytes, are left out.
std::string utf8ToCp437(std::string_view utf8);

// Code page 437 bytes as UTF-8.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace molvekan

// UTF-8, read strictly and written. The reader takes a character one byte at a time, so that a
// character split across reads can be held until its rest comes (the key decoder), and reads
// whole texts the same way. Only well-formed characters are read: no overlong forms, no
// surrogates, nothing beyond U+10FFFF; a byte that cannot continue a character ends it unread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace molvekan {

class Utf8Reader {
public:
    enum class Step : std::uint8_t { Complete, NeedMore, Malformed };

    // The first byte of a character: ASCII is complete at once, a lead byte needs its continuation
    // bytes, any other byte is malformed.
    Step start(std::uint8_t lead);
    // The next byte of a started character; Malformed when it cannot continue it (it is not taken).
    Step add(std::uint8_t byte);
    // The character, once complete.
    char32_t codePoint() const { return codePoint_; }
    // The bytes of the character taken so far.
    std::span<const std::uint8_t> held() const { return {bytes_.data(), held_}; }

private:
    std::array<std::uint8_t, 4> bytes_{};
    std::uint8_t held_ = 0;
    std::uint8_t missing_ = 0;
    std::uint8_t nextLow_ = 0x80;  // the range the next continuation byte must fall in
    std::uint8_t nextHigh_ = 0xBF;
    char32_t codePoint_ = 0;
};

// Reads one character at `at` and moves past it; nothing, and one byte on, when the bytes there
// are no well-formed character.
std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t& at);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace molvekan

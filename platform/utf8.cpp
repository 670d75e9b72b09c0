/*
 * Converts between UTF-8 and code points. A reader's start() looks the first byte up in kLeads and
 * sets how many bytes must follow, add() then folds them in one by one, and decodeUtf8 drives both
 * over a text. appendUtf8 goes the other way and shares no state with them.
 */
#include "platform/utf8.h"

#include <algorithm>

namespace molvekan {
namespace {

// The lead bytes of well-formed UTF-8 and the range each allows for the byte after it; the
// narrower ranges keep out overlong forms, surrogates and code points beyond U+10FFFF.
struct Lead {
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t continuations;
    std::uint8_t nextLow;
    std::uint8_t nextHigh;
};

// Bytes 0x80..0xC1 and 0xF5..0xFF lie in no row, so start() finds them malformed.
constexpr auto kLeads = std::to_array<Lead>({
    {0xC2, 0xDF, 1, 0x80, 0xBF},
    {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF},
    {0xF4, 0xF4, 3, 0x80, 0x8F},
});

}  // namespace

Utf8Reader::Step Utf8Reader::start(std::uint8_t lead) {
    *this = Utf8Reader{};
    bytes_[0] = lead;
    held_ = 1;
    codePoint_ = lead;
    if (lead < 0x80) return Step::Complete;
    const auto found =
        std::find_if(kLeads.begin(), kLeads.end(), [&](const Lead& l) { return lead >= l.first && lead <= l.last; });
    if (found == kLeads.end()) return Step::Malformed;
    missing_ = found->continuations;
    nextLow_ = found->nextLow;
    nextHigh_ = found->nextHigh;
    // Keeps the payload bits: with two continuations the mask is 0x7F >> 3 = 0x0F, so 0xE2 leaves
    // 2.
    codePoint_ = lead & (0x7Fu >> (found->continuations + 1));
    return Step::NeedMore;
}

Utf8Reader::Step Utf8Reader::add(std::uint8_t byte) {
    // Checked before anything changes, so held() keeps the bytes taken so far; missing_ is 0 after
    // a complete or malformed start.
    if (missing_ == 0 || byte < nextLow_ || byte > nextHigh_) return Step::Malformed;
    bytes_[held_++] = byte;
    codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
    // Only the second byte can have a narrowed range.
    nextLow_ = 0x80;
    nextHigh_ = 0xBF;
    return --missing_ == 0 ? Step::Complete : Step::NeedMore;
}

std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t& at) {
    const std::size_t from = at;
    Utf8Reader reader;
    Utf8Reader::Step step = reader.start(static_cast<std::uint8_t>(bytes[at++]));
    while (step == Utf8Reader::Step::NeedMore && at < bytes.size()) {
        step = reader.add(static_cast<std::uint8_t>(bytes[at++]));
    }
    if (step == Utf8Reader::Step::Complete) return reader.codePoint();
    // Steps back so that bytes already passed are read again: in E2 82 41 the 41 still comes out
    // as a character.
    at = from + 1;
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace molvekan

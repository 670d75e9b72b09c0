/*
 * Makes text from outside fit for a message by escaping what cannot be printed, one byte at a
 * time, and keeping well-formed printable UTF-8 as it is.
 */
#include "platform/printable_text.h"

#include <cstdio>

#include "platform/utf8.h"

namespace molvekan {
namespace {

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// The length of the well-formed printable character at `at`, else 0.
std::size_t printableCharacterAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    const auto cp = decodeUtf8(text, end);
    return cp && !isControl(*cp) ? end - at : 0;
}

}  // namespace

std::string printableForMessage(std::string_view outside) {
    std::string shown;
    for (std::size_t at = 0; at < outside.size();) {
        // Doubled, so that a backslash in the text cannot be taken for the start of an escape.
        if (outside[at] == '\\') {
            shown += "\\\\";
            ++at;
        } else if (const std::size_t length = printableCharacterAt(outside, at); length > 0) {
            shown += outside.substr(at, length);
            at += length;
        } else {
            char escaped[8];
            // The cast keeps a byte above 0x7F from being sign-extended: 0xC2 gives \xC2, not
            // \xFFFFFFC2.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(outside[at]));
            shown += escaped;
            ++at;
        }
    }
    return shown;
}

}  // namespace molvekan

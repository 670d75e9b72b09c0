/*
 * Splits and counts UTF-8 text by its bytes, and moves whole files in and out unchanged. The
 * character split and the count rest on the same test for continuation bytes, so they agree on
 * well-formed text; cutting from a column goes through the split.
 */
#include "tests/support/test_text.h"

#include <fstream>
#include <sstream>

namespace molvekan::testing {
namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t characterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) n += !isContinuation(c);
    return n;
}

std::vector<std::string> utf8Characters(std::string_view utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        while (i + length < utf8.size() && isContinuation(utf8[i + length])) ++length;
        out.emplace_back(utf8.substr(i, length));
        i += length;
    }
    return out;
}

std::string fromColumn(std::string_view utf8, int first) {
    std::string out;
    const std::vector<std::string> characters = utf8Characters(utf8);
    // Column 3 starts at index 2. A column past the end gives an empty string.
    for (std::size_t i = static_cast<std::size_t>(first - 1); i < characters.size(); ++i) out += characters[i];
    return out;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // The search resumes behind the whole match: "aa" is found twice in "aaaa", not three times.
    // An empty part would never advance, so callers must pass at least one character.
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace molvekan::testing

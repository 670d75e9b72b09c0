/*
 * The checks build on each other: the output without its outer line breaks is checked as a line,
 * and what follows the line's fixed start is checked as an address.
 */
#include "tests/support/report_text.h"

#include <algorithm>
#include <string>

namespace molvekan::testing {
namespace {

constexpr std::string_view kReportMiddle = " in module MOLVEKAN at address ";

bool isHexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace

bool isReportAddress(std::string_view text) {
    // The size is tested first, so that text[4] and both substr calls stay in range; "0A1F:00C3"
    // passes, "0a1f:00c3" does not.
    return text.size() == 9 && text[4] == ':' && isHexDigits(text.substr(0, 4)) && isHexDigits(text.substr(5));
}

bool isReportLine(std::string_view text, std::string_view message) {
    const std::string start = std::string(message) + std::string(kReportMiddle);
    return text.size() > start.size() && text.substr(0, start.size()) == start &&
           isReportAddress(text.substr(start.size()));
}

bool isReportOutput(std::string_view text, std::string_view message) {
    // The size test keeps a single line break from counting as both the first and the last.
    return text.size() >= 2 && text.front() == '\n' && text.back() == '\n' &&
           isReportLine(text.substr(1, text.size() - 2), message);
}

}  // namespace molvekan::testing

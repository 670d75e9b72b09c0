#include "numbers/text_conversion.h"

namespace molvekan {
namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
// A comma would begin a second value, and only one is asked for.
constexpr char kComma = ',';

std::string_view withoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlank);
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kBlank);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Everything after the opening quote: up to the closing one, or to the end when there is none.
std::optional<std::string> quotedText(std::string_view afterOpening) {
    const std::size_t closing = afterOpening.find(kQuote);
    if (closing == std::string_view::npos) return std::string(afterOpening);
    if (!withoutLeadingBlanks(afterOpening.substr(closing + 1)).empty()) return std::nullopt;
    return std::string(afterOpening.substr(0, closing));
}

}  // namespace

std::optional<std::string> convertText(std::string_view line) {
    const std::string_view text = withoutLeadingBlanks(line);
    if (!text.empty() && text.front() == kQuote) return quotedText(text.substr(1));
    if (text.find(kComma) != std::string_view::npos) return std::nullopt;
    return std::string(withoutTrailingBlanks(text));
}

}  // namespace molvekan

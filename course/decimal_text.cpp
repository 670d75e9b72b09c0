#include "course/decimal_text.h"

#include <cmath>
#include <cstdio>

namespace molvekan {
namespace {

constexpr std::size_t kMostDigits = 15;

}  // namespace

// The digits are counted as a whole number and divided once, so that the value is the nearest to
// the text.
std::optional<double> plainDecimal(std::string_view text) {
    double whole = 0;
    double divisor = 1;
    bool point = false;
    std::size_t digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point && i > 0 && i + 1 < text.size()) {
            point = true;
        } else if (c >= '0' && c <= '9' && ++digits <= kMostDigits) {
            whole = whole * 10 + (c - '0');
            if (point) divisor *= 10;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return whole / divisor;
}

std::optional<double> signedDecimal(std::string_view text) {
    double sign = 1;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const auto magnitude = plainDecimal(text);
    if (!magnitude) return std::nullopt;
    return sign * *magnitude;
}

// A value read from at most 15 digits is written back by as many decimals as it had; fewer may do.
std::string decimalText(double value) {
    const double magnitude = std::fabs(value);
    char text[48];
    for (int decimals = 0; decimals <= static_cast<int>(kMostDigits); ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, magnitude);
        if (plainDecimal(text) == magnitude) break;
    }
    std::string written = std::signbit(value) && magnitude != 0 ? "-" : "";
    return written.append(text);
}

}  // namespace molvekan

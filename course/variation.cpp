#include "course/variation.h"

#include <cmath>
#include <cstdio>

namespace molvekan {
namespace {

constexpr double kLargest = 180;

// Digits with at most one point among them, not at either end: "3", "3.5", "12.25". The digits
// are counted as a whole number and divided once, so that the value is the nearest to the text.
std::optional<double> plainDegrees(std::string_view text) {
    constexpr std::size_t kMostDigits = 15;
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

}  // namespace

std::optional<double> parseVariation(std::string_view text) {
    double sign = 1;
    if (!text.empty() && (text.back() == 'E' || text.back() == 'W' || text.back() == 'e' || text.back() == 'w')) {
        sign = text.back() == 'W' || text.back() == 'w' ? -1 : 1;
        text.remove_suffix(1);
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const auto degrees = plainDegrees(text);
    if (!degrees || *degrees > kLargest) return std::nullopt;
    return sign * *degrees;
}

std::string variationText(double east) {
    char text[32];
    if (east == 0) return "0\u00B0";
    std::snprintf(text, sizeof text, "%.6g\u00B0 %c", std::fabs(east), east < 0 ? 'W' : 'E');
    return text;
}

double magneticBearing(double trueBearing, double east) {
    const double bearing = std::fmod(trueBearing - east, 360);
    return bearing < 0 ? bearing + 360 : bearing;
}

}  // namespace molvekan

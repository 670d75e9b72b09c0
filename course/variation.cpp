#include "course/variation.h"

#include <cmath>
#include <cstdio>

#include "course/decimal_text.h"

namespace molvekan {
namespace {

constexpr double kLargest = 180;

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
    const auto degrees = plainDecimal(text);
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

/*
 * Reads a variation into signed degrees east, writes it back with a letter, and takes it off a
 * true bearing.
 */
#include "course/variation.h"

#include <cmath>
#include <cstdio>

#include "course/decimal_text.h"

namespace molvekan {
namespace {

constexpr double kLargest = 180;

}  // namespace

std::optional<double> parseVariation(std::string_view text) {
    const char letter = text.empty() ? '\0' : text.back();
    std::optional<double> east;
    if (letter == 'E' || letter == 'e' || letter == 'W' || letter == 'w') {
        east = plainDecimal(text.substr(0, text.size() - 1));
        if (east && (letter == 'W' || letter == 'w')) east = -*east;
    } else {
        east = signedDecimal(text);
    }
    if (!east || std::fabs(*east) > kLargest) return std::nullopt;
    return east;
}

std::string variationText(double east) {
    char text[32];
    // Zero has no direction, so it gets no letter; a negative zero compares equal and ends here
    // too.
    if (east == 0) return "0\u00B0";
    std::snprintf(text, sizeof text, "%.6g\u00B0 %c", std::fabs(east), east < 0 ? 'W' : 'E');
    return text;
}

double magneticBearing(double trueBearing, double east) {
    // fmod keeps the sign of its first operand: a bearing of 2 with 5 east gives -3, then 357.
    const double bearing = std::fmod(trueBearing - east, 360);
    return bearing < 0 ? bearing + 360 : bearing;
}

}  // namespace molvekan

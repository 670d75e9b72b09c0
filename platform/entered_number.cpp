#include "platform/entered_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace molvekan {
namespace {

constexpr const char* kMinus = "\u2212";
// Nine significant digits always read back as the same single-precision value; below this
// magnitude the plain decimal form is used, beyond it the exponent form.
constexpr int kMostDigits = 9;
constexpr double kLargestPlain = 1e9;
constexpr double kSmallestPlain = 1e-4;

bool readsBack(const char* text, float single) { return std::strtof(text, nullptr) == single; }

std::string magnitudeText(double value) {
    const double magnitude = std::fabs(value);
    const auto single = static_cast<float>(magnitude);
    const bool plain = magnitude == 0 || (magnitude >= kSmallestPlain && magnitude < kLargestPlain);
    char text[64];
    for (int digits = plain ? 0 : 1; digits <= kMostDigits + 4; ++digits) {
        std::snprintf(text, sizeof text, plain ? "%.*f" : "%.*g", digits, magnitude);
        if (readsBack(text, single)) break;
    }
    return text;
}

}  // namespace

std::string enteredNumber(double value) { return (std::signbit(value) ? kMinus : "") + magnitudeText(value); }

std::string signedEnteredNumber(double value) { return (std::signbit(value) ? kMinus : "+") + magnitudeText(value); }

std::string singleText(float value) {
    std::string text = std::signbit(value) ? "-" : "";
    return text += magnitudeText(value);
}

}  // namespace molvekan

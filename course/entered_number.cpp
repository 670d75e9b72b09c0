#include "course/entered_number.h"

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

// Read straight into a float, and as the form's line input reads a number: to the nearest double
// first, then to the nearest float. The two differ for a text that lies within a double's
// rounding of the midpoint between two floats (7.038531e-26 is one).
bool readsBack(const char* text, float single) {
    return std::strtof(text, nullptr) == single && static_cast<float>(std::strtod(text, nullptr)) == single;
}

std::string magnitudeText(double value) { return singleText(static_cast<float>(std::fabs(value))); }

}  // namespace

std::string enteredNumber(double value) { return (std::signbit(value) ? kMinus : "") + magnitudeText(value); }

std::string signedEnteredNumber(double value) { return (std::signbit(value) ? kMinus : "+") + magnitudeText(value); }

// More digits never read back worse (the nearest text of more digits is at least as near), so the
// fewest that do are found by halving; the most always do.
std::string singleText(float value) {
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= kSmallestPlain && magnitude < kLargestPlain);
    const auto text = [&](int digits) {
        char written[64];
        std::snprintf(written, sizeof written, plain ? "%.*f" : "%.*g", digits, static_cast<double>(value));
        return std::string(written);
    };
    int fewest = plain ? 0 : 1;
    int enough = kMostDigits + (plain ? 4 : 0);
    while (fewest < enough) {
        const int middle = (fewest + enough) / 2;
        if (readsBack(text(middle).c_str(), value)) {
            enough = middle;
        } else {
            fewest = middle + 1;
        }
    }
    return text(enough);
}

}  // namespace molvekan

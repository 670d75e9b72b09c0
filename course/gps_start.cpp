/*
 * Turns a position into the form's four texts by counting each axis in whole ten-thousandths of a
 * minute, so that the carry is settled on integers before any text is made.
 */
#include "course/gps_start.h"

#include <cmath>
#include <cstdint>

namespace molvekan {
namespace {

constexpr std::int64_t kStepsPerMinute = 10000;
constexpr std::int64_t kStepsPerDegree = 60 * kStepsPerMinute;

// "1.02" for 10200 steps, "0" for none: the four decimals without the zeros that end them.
std::string minutesText(std::int64_t steps) {
    std::string text = std::to_string(steps / kStepsPerMinute);
    // Adding 10000 keeps the leading zeros of the fraction: 10200 steps leave 200, which becomes
    // "10200" and, without its first character, "0200".
    std::string decimals = std::to_string(kStepsPerMinute + steps % kStepsPerMinute).substr(1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return decimals.empty() ? text : text + "." + decimals;
}

// The degrees and the minutes of one axis.
void axisEntries(double value, std::string& degrees, std::string& minutes) {
    const double magnitude = std::fabs(value);
    auto whole = static_cast<std::int64_t>(std::floor(magnitude));
    std::int64_t steps = std::llround((magnitude - static_cast<double>(whole)) * kStepsPerDegree);
    // Rounding can fill the degree: a fraction of 0.9999999 is 599999.94 steps, rounds to 600000
    // and becomes one more degree with 0 steps.
    if (steps >= kStepsPerDegree) {
        ++whole;
        steps -= kStepsPerDegree;
    }
    const bool negative = value < 0;
    degrees = std::to_string(whole);
    minutes = minutesText(steps);
    if (negative) degrees.insert(degrees.begin(), '-');
    // The sign comes from the value itself, as a whole part of 0 has none; minutes of 0 stay "0".
    if (negative && steps != 0) minutes.insert(minutes.begin(), '-');
}

}  // namespace

std::array<std::string, 4> startEntriesOf(const GpsFix& position) {
    std::array<std::string, 4> entries;
    axisEntries(position.latitude, entries[0], entries[1]);
    axisEntries(position.longitude, entries[2], entries[3]);
    return entries;
}

std::string gpsStartNote(const FixMean& mean) {
    return "Start aus GPS: " + std::to_string(mean.fixes) + (mean.fixes == 1 ? " Fix, " : " Fixe, ") +
           scatterText(mean);
}

}  // namespace molvekan

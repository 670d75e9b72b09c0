/*
 * Turns position texts into whole hundredths of a minute and back, so that positions compare
 * exactly as integers. The form's rows carry a sign on degrees and minutes alike, the card's lines
 * a hemisphere letter; both end in the same ShownPosition. 6000 steps make a degree: 324100 is 54°
 * 01.00' N.
 */
#include "tests/support/form_positions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

constexpr std::int64_t kPerDegree = 6000;
constexpr std::int64_t kTurn = 360 * kPerDegree;

// Rounds, since a decimal fraction times 100 can fall just short: 0.29 * 100 gives
// 28.999999999999996, which a plain cast would cut to 28.
std::int64_t hundredths(const std::string& minutes) { return std::llround(std::stod(minutes) * 100); }

std::int64_t fromCard(const std::string& degrees, const std::string& minutes, const std::string& hemisphere) {
    const std::int64_t magnitude = std::stoll(degrees) * kPerDegree + hundredths(minutes);
    return hemisphere == "S" || hemisphere == "W" ? -magnitude : magnitude;
}

std::string axisText(std::int64_t steps, int digits, char positive, char negative) {
    const std::int64_t magnitude = std::llabs(steps);
    char text[40];
    std::snprintf(text, sizeof text, "%0*lld° %02lld.%02lld' %c", digits,
                  static_cast<long long>(magnitude / kPerDegree), static_cast<long long>(magnitude % kPerDegree / 100),
                  static_cast<long long>(magnitude % 100), steps < 0 ? negative : positive);
    return text;
}

}  // namespace

// The % of C++ keeps the sign of a negative value, hence the second + kTurn and %. 190° (1140000)
// comes out as -170° (-1020000), and exactly 180° as -180°.
std::int64_t normalisedLongitude(std::int64_t longitude) {
    return ((longitude + kTurn / 2) % kTurn + kTurn) % kTurn - kTurn / 2;
}

std::optional<std::int64_t> fieldHundredths(const std::string& text) {
    if (text.find('%') != std::string::npos) return std::nullopt;
    return std::llround(std::stod(text) * 100);
}

std::string cardLatitudeText(std::int64_t latitude) { return axisText(latitude, 2, 'N', 'S'); }
std::string cardLongitudeText(std::int64_t longitude) { return axisText(longitude, 3, 'E', 'W'); }

std::optional<ShownPosition> formPosition(const std::string& row) {
    static const std::regex mark(R"(\(\d\) +(-?\d+) ° +(-?\d+\.\d\d) ' N +(-?\d+) ° +(-?\d+\.\d\d) ' E *)");
    std::smatch m;
    const std::string form = fromColumn(row, 40);
    if (!std::regex_match(form, m, mark)) return std::nullopt;
    // Degrees and minutes are added with their own signs: -10 and -5.00 give -60500.
    return ShownPosition{std::stoll(m[1]) * kPerDegree + hundredths(m[2]),
                         normalisedLongitude(std::stoll(m[3]) * kPerDegree + hundredths(m[4]))};
}

std::string cardPositionText(const ShownPosition& position) {
    return axisText(position.latitude, 2, 'N', 'S') + "  " + axisText(position.longitude, 3, 'E', 'W');
}

std::map<std::string, ShownPosition> cardPositions(const std::string& card) {
    static const std::regex line(
        R"( +(START|MARK\d|PIN) +(\d\d)° (\d\d\.\d\d)' ([NS]) +(\d\d\d)° (\d\d\.\d\d)' ([EW]))");
    std::map<std::string, ShownPosition> positions;
    std::stringstream lines(card);
    std::string text;
    std::smatch m;
    while (std::getline(lines, text)) {
        // Other lines of the card are passed over; a name that comes twice keeps its later
        // position.
        if (!std::regex_match(text, m, line)) continue;
        positions[m[1]] = {fromCard(m[2], m[3], m[4]), fromCard(m[5], m[6], m[7])};
    }
    return positions;
}

}  // namespace molvekan::testing

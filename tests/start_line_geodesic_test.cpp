// The start line's pin for 10,000 random lines against GeographicLib's own GeodSolve: starts as the
// form takes them in every hemisphere, some by 180° and some by the poles, any course as entered,
// lengths given or found from a fleet, and biases of -45 to 45 degrees. GeodSolve's direct problem
// from START at course − 90° + bias and the line's length gives the pin within 0.1 m, and its
// inverse from START to the pin gives that bearing within 0.01° and that length within 0.1 m.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "course/start_line.h"
#include "tests/support/handed_on_files.h"

namespace molvekan::testing {
namespace {

constexpr int kLines = 10000;

struct RandomLine {
    StoredPosition start;
    double course;
    StartLineSettings settings;
    double metres;  // the length worked out here, not by the settings
};

float uniform(std::mt19937_64& random, double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
}

// Degrees and minutes of one sign, as a race officer types a position; one in eight close to 180°
// of longitude or to a pole.
StoredPosition randomStart(std::mt19937_64& random) {
    const int kind = static_cast<int>(random() % 8);
    const double sign = random() % 2 == 0 ? 1 : -1;
    const float latitude = kind == 0 ? uniform(random, 89, 89.99) : uniform(random, 0, 88.99);
    const float longitude = kind == 1 ? uniform(random, 179.9, 179.999) : uniform(random, 0, 179.99);
    const float latitudeDegrees = std::floor(latitude);
    const float longitudeDegrees = std::floor(longitude);
    const double longitudeSign = random() % 2 == 0 ? 1 : -1;
    return {
        {sign * latitudeDegrees, sign * std::round((latitude - latitudeDegrees) * 6000) / 100},
        {longitudeSign * longitudeDegrees, longitudeSign * std::round((longitude - longitudeDegrees) * 6000) / 100}};
}

RandomLine randomLine(std::mt19937_64& random) {
    RandomLine line;
    line.start = randomStart(random);
    line.course = random() % 4 == 0 ? uniform(random, -1000, 1000) : std::round(uniform(random, 0, 360));
    line.settings.bias = random() % 3 == 0 ? 0 : std::round(uniform(random, -45, 45) * 10) / 10;
    if (random() % 2 == 0) {
        const double metres = std::round(uniform(random, 0.1, 5000) * 10) / 10;
        line.settings.length = metres;
        line.metres = metres;
    } else {
        const FleetLine fleet{1 + static_cast<int>(random() % 120), std::round(uniform(random, 2, 12) * 10) / 10,
                              std::round(uniform(random, 0.5, 3) * 100) / 100};
        line.settings.length = fleet;
        line.metres = fleet.boats * fleet.boatLength * fleet.factor;
    }
    return line;
}

std::array<std::string, 2> startText(const RandomLine& line) {
    return {exactText(decimalDegrees(line.start.latitude)), exactText(decimalDegrees(line.start.longitude))};
}

TEST(StartLineGeodesicTest, TenThousandRandomPinsAgreeWithGeodSolve) {
    std::mt19937_64 random(20260103);
    std::vector<RandomLine> lines;
    std::vector<StartLine> laid;
    std::vector<std::array<std::string, 4>> direct;
    std::vector<std::array<std::string, 4>> fromStart;
    for (int i = 0; i < kLines; ++i) {
        const RandomLine& line = lines.emplace_back(randomLine(random));
        const StartLine& pin = laid.emplace_back(startLine(line.start, line.course, line.settings));
        const auto [latitude, longitude] = startText(line);
        direct.push_back(
            {latitude, longitude, exactText(line.course - 90 + line.settings.bias), exactText(line.metres)});
        fromStart.push_back({latitude, longitude, exactText(decimalDegrees(pin.pin.latitude)),
                             exactText(decimalDegrees(pin.pin.longitude))});
    }
    const std::vector<SolvedPoint> solved = geodSolveDirect(direct);
    const std::vector<SolvedLine> measured = geodSolveInverse(fromStart);
    ASSERT_EQ(solved.size(), lines.size());
    ASSERT_EQ(measured.size(), lines.size());
    std::vector<std::array<std::string, 4>> apart;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        apart.push_back({exactText(solved[i].latitude), exactText(solved[i].longitude),
                         exactText(decimalDegrees(laid[i].pin.latitude)),
                         exactText(decimalDegrees(laid[i].pin.longitude))});
    }
    const std::vector<SolvedLine> misses = geodSolveInverse(apart);
    ASSERT_EQ(misses.size(), lines.size());

    int acrossTheDateLine = 0;
    std::array<int, 4> quadrants{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RandomLine& line = lines[i];
        const double startLongitude = decimalDegrees(line.start.longitude);
        const double pinLongitude = decimalDegrees(laid[i].pin.longitude);
        SCOPED_TRACE(direct[i][0] + " " + direct[i][1] + " course " + exactText(line.course) + " bias " +
                     exactText(line.settings.bias) + " metres " + direct[i][3]);
        EXPECT_LE(misses[i].metres, 0.1);
        EXPECT_LE(angleApart(measured[i].azimuth, line.course - 90 + line.settings.bias), 0.01);
        EXPECT_LE(std::fabs(measured[i].metres - line.metres), 0.1);
        EXPECT_NEAR(laid[i].metres, line.metres, 1e-9);
        EXPECT_GE(pinLongitude, -180);
        EXPECT_LT(pinLongitude, 180);
        acrossTheDateLine += std::fabs(startLongitude) > 179 && (startLongitude < 0) != (pinLongitude < 0);
        ++quadrants[(decimalDegrees(line.start.latitude) < 0) * 2 + (startLongitude < 0)];
    }
    EXPECT_GT(acrossTheDateLine, 0);
    for (const int count : quadrants) EXPECT_GT(count, kLines / 5) << "each hemisphere has its share";
    std::cout << acrossTheDateLine << " of " << kLines << " lines cross 180 degrees\n";
}

}  // namespace
}  // namespace molvekan::testing

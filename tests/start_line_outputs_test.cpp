// The start line through whole runs of the program and `molvekan relay`, for lines round the world
// (north and south, east and west, across 180°, from a fleet and of a length given, with biases
// either way). GeographicLib's own GeodSolve lays the pin from START at course − 90° + bias: the
// card's start line block gives that pin, bearing (true and magnetic) and length; the marks file
// reads back through xmllint and gpsbabel with the PIN waypoint outside the route; the sentences
// parse with their checksums (pynmea2) with a $GPWPL for PIN; the relay lays the pin again square
// to the new course where GeodSolve lays it, its move as GeodSolve measures it, and writes the
// marks file of a whole run with the new entries and the same line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "tests/support/form_positions.h"
#include "tests/support/handed_on_files.h"
#include "tests/support/param_name.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

constexpr double kVariationWest = 3.5;

struct LineCase {
    const char* name;
    std::array<const char*, 6> entries;  // as typed
    std::vector<std::string> options;    // the line's
    double metres;
    double bias;
    const char* length;     // the card's line of the length
    const char* newCourse;  // for the re-lay
};

const std::vector<LineCase> kLineCases{
    {"KielFleet",
     {"54", "0", "10", "0", "0", "1"},
     {"--fleet=20", "--boat-length=4.2"},
     126,
     0,
     "126 m = 20 Boote × 4.2 m × 1.5",
     "20"},
    {"SydneyGiven",
     {"-33", "-50", "151", "15", "90", "1"},
     {"--line=150", "--line-bias=5"},
     150,
     5,
     "150 m (vorgegeben)",
     "65"},
    {"SolentDownwind",
     {"50", "48", "-1", "-5", "225", "1"},
     {"--fleet=45", "--boat-length=6.9", "--line-factor=1.25", "--line-bias=-7.5"},
     45 * 6.9 * 1.25,
     -7.5,
     "388.1 m = 45 Boote × 6.9 m × 1.25",
     "245"},
    {"RioDeLaPlata",
     {"-34", "-36", "-58", "-22", "135", "2"},
     {"--line=5000", "--line-bias=-45"},
     5000,
     -45,
     "5000 m (vorgegeben)",
     "100"},
    {"AcrossTheDateLineWest",
     {"52", "10", "-179", "-59.9", "0", "1"},
     {"--line=1000"},
     1000,
     0,
     "1000 m (vorgegeben)",
     "30"},
    {"AcrossTheDateLineEast",
     {"-17", "-45", "179", "58", "180", "1"},
     {"--fleet=500", "--boat-length=5", "--line-factor=2", "--line-bias=45"},
     5000,
     45,
     "5000 m = 500 Boote × 5 m × 2",
     "200"},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

std::string keysOf(std::array<const char*, 6> entries, const char* course = nullptr) {
    if (course != nullptr) entries[4] = course;
    std::string keys;
    for (const char* entry : entries) keys.append(entry).append("\n");
    return keys + "j\n\n";
}

double entered(const char* text) { return std::strtof(text, nullptr); }

// GeodSolve's pin from START, exactly as the program stores it, for a course.
SolvedPoint solvedPin(const LineCase& c, const char* course) {
    const double latitude = entered(c.entries[0]) + entered(c.entries[1]) / 60;
    const double longitude = entered(c.entries[2]) + entered(c.entries[3]) / 60;
    const auto solved = geodSolveDirect(
        {{exactText(latitude), exactText(longitude), exactText(entered(course) - 90 + c.bias), exactText(c.metres)}});
    return solved.empty() ? SolvedPoint{} : solved[0];
}

// Hundredths of a minute, as the card shows the solved pin (-180 up to 180 for the longitude).
ShownPosition shown(const SolvedPoint& pin) {
    const double longitude = pin.longitude >= 180 ? pin.longitude - 360 : pin.longitude;
    return {std::llround(pin.latitude * 6000), std::llround(longitude * 6000)};
}

// One hundredth of a minute either way: GeodSolve prints nine decimals, the card rounds them.
void expectCardShows(const ShownPosition& card, const SolvedPoint& pin) {
    const ShownPosition solved = shown(pin);
    EXPECT_LE(std::llabs(card.latitude - solved.latitude), 1);
    EXPECT_LE(std::llabs(normalisedLongitude(card.longitude - solved.longitude)), 1);
}

struct CardWay {
    double trueBearing = 0;
    double magneticBearing = 0;
    double seaMiles = 0;
    double metres = 0;
};

std::optional<CardWay> startToPin(const std::string& card) {
    static const std::regex row(R"(\n  START → PIN +(\d\d\d\.\d)° +(\d\d\d\.\d)° +(\d+\.\d\d) +(\d+)\n)");
    std::smatch m;
    if (!std::regex_search(card, m, row)) return std::nullopt;
    return CardWay{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

std::string labelled(const std::string& card, const std::string& label) {
    const std::string start = "\n  " + label;
    const std::size_t at = card.find(start, card.find("\nStartlinie"));
    if (at == std::string::npos) return "";
    const std::size_t text = card.find_first_not_of(' ', at + start.size());
    return card.substr(text, card.find('\n', text) - text);
}

class StartLineOutputsTest : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override {
        const LineCase& c = GetParam();
        RunOptions run;
        run.arguments = c.options;
        run.arguments.insert(run.arguments.end(),
                             {"--display=headless", "--card=" + path("card.txt"), "--marks=" + path("marks.gpx"),
                              "--nmea=" + path("marks.nmea"), "--variation=3.5W"});
        const ProgramRun laid = runProgramWith(keysOf(c.entries), run);
        ASSERT_EQ(laid.exitStatus, 0) << laid.standardError;
        ASSERT_EQ(laid.standardError, "");
        card_ = readFile(dir_ / "card.txt").value_or("");
        pin_ = solvedPin(c, c.entries[4]);
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    ScratchDirectory dir_;
    std::string card_;
    SolvedPoint pin_;
};

TEST_P(StartLineOutputsTest, TheCardsBlockGivesThePinBearingAndLengthGeodSolveGives) {
    const LineCase& c = GetParam();
    const auto way = startToPin(card_);
    ASSERT_TRUE(way) << card_;
    const double bearing = entered(c.entries[4]) - 90 + c.bias;
    EXPECT_LE(angleApart(way->trueBearing, bearing), 0.05 + 1e-9) << card_;
    EXPECT_LE(angleApart(way->magneticBearing, bearing + kVariationWest), 0.05 + 1e-9) << card_;
    EXPECT_NEAR(way->metres, c.metres, 0.5);
    EXPECT_NEAR(way->seaMiles, c.metres / 1852, 0.005);
    const auto positions = cardPositions(card_);
    ASSERT_TRUE(positions.contains("PIN")) << card_;
    expectCardShows(positions.at("PIN"), pin_);
    EXPECT_EQ(labelled(card_, "Länge"), c.length);
    EXPECT_NE(labelled(card_, "Linienmitte").find("an Backbord von START"), std::string::npos) << card_;
}

TEST_P(StartLineOutputsTest, TheMarksFileHasThePinAsAWaypointOutsideTheRoute) {
    const ToolRun lint = runTool({"xmllint", "--noout", path("marks.gpx")});
    EXPECT_EQ(lint.exitStatus, 0) << lint.standardError;
    const auto waypoints = gpxWaypoints(dir_ / "marks.gpx", false);
    ASSERT_EQ(waypoints.size(), 5u);
    ASSERT_TRUE(waypoints.contains("PIN"));
    const auto& [latitude, longitude] = waypoints.at("PIN");
    const auto apart = geodSolveInverse({{latitude, longitude, exactText(pin_.latitude), exactText(pin_.longitude)}});
    ASSERT_EQ(apart.size(), 1u);
    EXPECT_LE(apart[0].metres, 0.1) << latitude << " " << longitude;
    const auto route = gpxWaypoints(dir_ / "marks.gpx", true);
    EXPECT_EQ(route.size(), 4u);
    EXPECT_FALSE(route.contains("PIN"));
}

// pynmea2 raises on a missing or wrong checksum with check=True; each WPL as name, latitude and
// longitude in decimal degrees.
constexpr const char* kParseSentences = R"(
import sys, pynmea2
for line in open(sys.argv[1], newline=''):
    assert line.endswith('\r\n') and len(line) <= 82, repr(line)
    m = pynmea2.parse(line[:-2], check=True)
    if m.sentence_type == 'WPL':
        lat = (int(m.lat[:2]) + float(m.lat[2:]) / 60) * (-1 if m.lat_dir == 'S' else 1)
        lon = (int(m.lon[:3]) + float(m.lon[3:]) / 60) * (-1 if m.lon_dir == 'W' else 1)
        print('WPL', m.waypoint_id, repr(lat), repr(lon))
    else:
        print(m.sentence_type, ','.join(m.data))
)";

TEST_P(StartLineOutputsTest, TheSentencesHaveAWaypointForThePinAndTheRouteWithoutIt) {
    const ToolRun parsed = runTool({"/usr/bin/python3", "-c", kParseSentences, path("marks.nmea")});
    ASSERT_EQ(parsed.exitStatus, 0) << parsed.standardError;
    std::stringstream lines(parsed.standardOutput);
    std::vector<std::string> sentences;
    for (std::string line; std::getline(lines, line);) sentences.push_back(line);
    ASSERT_EQ(sentences.size(), 6u) << parsed.standardOutput;
    EXPECT_EQ(sentences[5], "RTE 1,1,c,BAHN,START,MARK1,MARK2,MARK3");
    std::stringstream pin(sentences[4]);
    std::string type;
    std::string name;
    double latitude = 0;
    double longitude = 0;
    pin >> type >> name >> latitude >> longitude;
    EXPECT_EQ(type + " " + name, "WPL PIN");
    const double longitudeApart = std::remainder(longitude - pin_.longitude, 360);
    // A ten-thousandth of a minute, rounded: half of it in either axis.
    EXPECT_LE(std::fabs(latitude - pin_.latitude), 0.5e-4 / 60 + 1e-9);
    EXPECT_LE(std::fabs(longitudeApart), 0.5e-4 / 60 + 1e-9);
}

TEST_P(StartLineOutputsTest, TheRelayLaysThePinSquareToTheNewCourseAsGeodSolveDoes) {
    const LineCase& c = GetParam();
    RunOptions relay;
    relay.arguments = {"relay", "--from=" + path("marks.gpx"), "--course=" + std::string(c.newCourse),
                       "--variation=3.5W", "--marks=" + path("relaid.gpx")};
    const ProgramRun relaid = runProgramWith("", relay);
    ASSERT_EQ(relaid.exitStatus, 0) << relaid.standardError;
    const std::string& card = relaid.standardOutput;
    const SolvedPoint moved = solvedPin(c, c.newCourse);

    static const std::regex pinRow(
        R"(\n  PIN +(\d\d° \d\d\.\d\d' [NS]) +(\d\d\d° \d\d\.\d\d' [EW]) +(\d\d° \d\d\.\d\d' [NS]) +(\d\d\d° \d\d\.\d\d' [EW])\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(card, m, pinRow)) << card;
    const auto asCard = [](const std::string& latitude, const std::string& longitude) {
        return cardPositions("  PIN   " + latitude + "   " + longitude + "\n").at("PIN");
    };
    EXPECT_EQ(asCard(m[1], m[2]), cardPositions(card_).at("PIN")) << "the old pin is the card's";
    expectCardShows(asCard(m[3], m[4]), moved);

    static const std::regex moveRow(R"(\n  PIN +(\d\d\d\.\d)° +(\d\d\d\.\d)° +\d+\.\d\d +(\d+)\n)");
    ASSERT_TRUE(std::regex_search(card, m, moveRow)) << card;
    const auto move = geodSolveInverse(
        {{exactText(pin_.latitude), exactText(pin_.longitude), exactText(moved.latitude), exactText(moved.longitude)}});
    ASSERT_EQ(move.size(), 1u);
    EXPECT_NEAR(std::stod(m[3]), move[0].metres, 1.0) << card;
    EXPECT_LE(angleApart(std::stod(m[1]), move[0].azimuth), 0.1) << card;
    EXPECT_LE(angleApart(std::stod(m[2]), move[0].azimuth + kVariationWest), 0.1) << card;

    const auto way = startToPin(card);
    ASSERT_TRUE(way) << card;
    EXPECT_LE(angleApart(way->trueBearing, entered(c.newCourse) - 90 + c.bias), 0.05 + 1e-9) << card;
    EXPECT_EQ(labelled(card, "Länge"), c.length);
}

TEST_P(StartLineOutputsTest, TheRelaysMarksFileIsThatOfAWholeRunWithTheNewEntriesAndTheLine) {
    const LineCase& c = GetParam();
    RunOptions relay;
    relay.arguments = {"relay", "--from=" + path("marks.gpx"), "--course=" + std::string(c.newCourse),
                       "--marks=" + path("relaid.gpx")};
    ASSERT_EQ(runProgramWith("", relay).exitStatus, 0);
    RunOptions whole;
    whole.arguments = c.options;
    whole.arguments.insert(whole.arguments.end(), {"--display=headless", "--marks=" + path("whole.gpx")});
    ASSERT_EQ(runProgramWith(keysOf(c.entries, c.newCourse), whole).exitStatus, 0);
    const auto relaidFile = readFile(dir_ / "relaid.gpx");
    ASSERT_TRUE(relaidFile);
    EXPECT_NE(relaidFile->find("<molvekan:line "), std::string::npos);
    EXPECT_EQ(withoutTime(*relaidFile), withoutTime(readFile(dir_ / "whole.gpx").value_or("")));
}

INSTANTIATE_TEST_SUITE_P(Lines, StartLineOutputsTest, ::testing::ValuesIn(kLineCases), ParamName{});

// Without a line nothing of it shows: no block, no PIN waypoint, no sentence for it, no record.
TEST(StartLineOutputsTest, WithoutALineNoOutputHasAPin) {
    const ScratchDirectory dir;
    const ProgramRun run =
        runProgramHeadless(keysOf(kLineCases[0].entries), {{"MOLVEKAN_CARD", (dir / "card.txt").string()},
                                                           {"MOLVEKAN_MARKS", (dir / "marks.gpx").string()},
                                                           {"MOLVEKAN_NMEA", (dir / "marks.nmea").string()}});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    for (const char* file : {"card.txt", "marks.gpx", "marks.nmea"}) {
        const std::string text = readFile(dir / file).value_or("PIN");
        EXPECT_EQ(text.find("PIN"), std::string::npos) << file;
        EXPECT_EQ(text.find("Startlinie"), std::string::npos) << file;
        EXPECT_EQ(text.find("molvekan:line"), std::string::npos) << file;
    }
}

// The form stays the program's picture: a run with a line shows the very screens of one without.
TEST(StartLineOutputsTest, TheFormShowsNoPin) {
    const std::string keys = keysOf(kLineCases[0].entries);
    RunOptions line;
    line.arguments = {"--fleet=20", "--boat-length=4.2", "--line-bias=5"};
    const ProgramRun with = runProgramWith(keys, line);
    const ProgramRun without = runProgramHeadless(keys);
    ASSERT_EQ(with.exitStatus, 0) << with.standardError;
    ASSERT_EQ(with.snapshotTexts.size(), 8u);
    EXPECT_EQ(with.snapshotTexts, without.snapshotTexts);
}

}  // namespace
}  // namespace molvekan::testing

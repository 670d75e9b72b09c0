// What a confirmed pass hands on, for every worked case (tests/support/course_cases.h), from real
// runs of the program: the card on standard output, the marks file and the NMEA sentences in
// files, all of one run. The card's positions equal the form's digits wherever the form shows them
// (its text snapshot) and its start the position worked out by hand; its ranges and bearings agree
// with GeographicLib's own GeodSolve to a metre and a tenth of a degree, the magnetic ones with the
// variation taken off; the marks file reads back through xmllint and gpsbabel (waypoints and
// route); the sentences parse with their checksums checked (pynmea2) and through gpsbabel.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "tests/support/course_cases.h"
#include "tests/support/form_positions.h"
#include "tests/support/handed_on_files.h"
#include "tests/support/param_name.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

// West variation is added to a true bearing to give the magnetic one: true 90.0° is magnetic
// 93.5°. The value has to match the "3.5W" that SetUp hands to the program.
constexpr double kVariationWest = 3.5;

// A leg as the card writes it.
struct CardLeg {
    std::string from;
    std::string to;
    double trueBearing;
    double magneticBearing;
    double seaMiles;
    double metres;
};

// Keeps the lines that fit the leg layout from end to end and passes over the rest. A leg row in
// another layout is dropped without an error, so the caller has to check the count.
std::vector<CardLeg> cardLegs(const std::string& card) {
    // Bearings need three digits before the point: five degrees matches as 005.0, not as 5.0.
    static const std::regex leg(
        R"(  (START|MARK\d) → (START|MARK\d) +(\d\d\d\.\d)° +(\d\d\d\.\d)° +(\d+\.\d\d) +(\d+))");
    std::vector<CardLeg> legs;
    std::stringstream lines(card);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, leg))
            legs.push_back({m[1], m[2], std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
    }
    return legs;
}

// Each test of each case gets its own fixture, so the program runs once per test, and the card and
// files compared there come from that one run.
class CourseOutputsTest : public ::testing::TestWithParam<CourseCase> {
protected:
    void SetUp() override {
        run_.emplace(runProgramHeadless(wholeRunKeys(GetParam()), {{"MOLVEKAN_CARD", "-"},
                                                                   {"MOLVEKAN_VARIATION", "3.5W"},
                                                                   {"MOLVEKAN_MARKS", (dir_ / "marks.gpx").string()},
                                                                   {"MOLVEKAN_NMEA", (dir_ / "marks.nmea").string()}}));
        ASSERT_EQ(run_->exitStatus, 0);
        ASSERT_EQ(run_->standardError, "");
        // The position test reads snapshot 8, so a run with fewer must stop here. A fatal failure
        // in SetUp keeps the test body from running, which is why the bodies use run_ unchecked.
        ASSERT_EQ(run_->snapshotTexts.size(), 8u);
        card_ = run_->standardOutput;
    }

    ScratchDirectory dir_;
    std::optional<ProgramRun> run_;
    std::string card_;
};

TEST_P(CourseOutputsTest, TheCardsPositionsAreTheFormsDigitsAndTheStartAsWorkedOut) {
    const std::map<std::string, ShownPosition> positions = cardPositions(card_);
    ASSERT_EQ(positions.size(), 4u) << card_;
    EXPECT_EQ(cardPositionText(positions.at("START")), GetParam().start) << card_;
    EXPECT_EQ(card_.find("Start als") != std::string::npos, GetParam().noted) << card_;
    // A start latitude typed with a point, such as 54.5, has a fraction in its degrees. The form's
    // START row is then left out of the comparison, and the hand-worked text above checks the
    // start.
    const bool startDegreesWhole = std::string(GetParam().entries[0]).find('.') == std::string::npos;
    const char* const names[] = {"START", "MARK1", "MARK2", "MARK3"};
    int compared = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without a position in digits on the row, the mark is skipped, not failed; the count
        // printed at the end tells how many were compared.
        const auto shown = formPosition(run_->row(8, kClosingMarkRows[i]));
        if (!shown || (i == 0 && !startDegreesWhole)) continue;
        EXPECT_EQ(positions.at(names[i]), *shown) << names[i] << "\n" << run_->row(8, kClosingMarkRows[i]);
        ++compared;
    }
    std::cout << compared << " of 4 marks shown as digits on the form\n";
}

TEST_P(CourseOutputsTest, RangesAndBearingsAgreeWithGeodSolve) {
    // The end points come from the marks file because the card's hundredths of a minute are too
    // coarse: half a hundredth is about 9 m of latitude, against a tolerance of one metre.
    const auto points = gpxWaypoints(dir_ / "marks.gpx", false);
    ASSERT_EQ(points.size(), 4u);
    const std::vector<CardLeg> legs = cardLegs(card_);
    ASSERT_EQ(legs.size(), 7u) << "three from the start, four round the loop\n" << card_;
    std::vector<std::array<std::string, 4>> lines;
    for (const CardLeg& leg : legs) {
        lines.push_back(
            {points.at(leg.from).first, points.at(leg.from).second, points.at(leg.to).first, points.at(leg.to).second});
    }
    const std::vector<SolvedLine> solved = geodSolveInverse(lines);
    // Results are matched to legs by index, so the sizes must agree before the loop.
    ASSERT_EQ(solved.size(), legs.size());
    double loop = 0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const CardLeg& leg = legs[i];
        const double azimuth = solved[i].azimuth;
        const double metres = solved[i].metres;
        SCOPED_TRACE(leg.from + " to " + leg.to);
        EXPECT_LE(std::fabs(leg.metres - metres), 1.0);
        EXPECT_LE(angleApart(leg.trueBearing, azimuth), 0.1);
        // The sum is not brought back below 360: a true bearing of 358 gives 361.5, and a plain
        // difference from a printed 001.5 would be 360.
        EXPECT_LE(angleApart(leg.magneticBearing, azimuth + kVariationWest), 0.1);
        // Two decimals on the card account for up to 0.005 of a sea mile; the last 0.0001 is about
        // 0.2 m of slack.
        EXPECT_NEAR(leg.seaMiles, metres / 1852, 0.0051);
        // cardLegs keeps the card's order: indexes 0 to 2 are the legs from the start, 3 to 6 the
        // loop.
        if (i >= 3) loop += metres;
    }
    std::smatch total;
    ASSERT_TRUE(std::regex_search(card_, total, std::regex(R"(\n  Runde +(\d+\.\d\d) +(\d+)\n)"))) << card_;
    // The loop is summed from GeodSolve's unrounded metres, so the card's total is checked
    // independently of its own rounded rows.
    EXPECT_LE(std::fabs(std::stod(total[2]) - loop), 2.0);
}

TEST_P(CourseOutputsTest, TheMarksFileReadsBackWithItsRoute) {
    const ToolRun lint = runTool({"xmllint", "--noout", (dir_ / "marks.gpx").string()});
    EXPECT_EQ(lint.exitStatus, 0) << lint.standardError;
    EXPECT_EQ(lint.standardError, "");
    const auto waypoints = gpxWaypoints(dir_ / "marks.gpx", false);
    // Coordinates are held as text, so route and waypoints must agree digit for digit, names
    // included.
    EXPECT_EQ(gpxWaypoints(dir_ / "marks.gpx", true), waypoints) << "the route runs through the waypoints";
    const std::map<std::string, ShownPosition> positions = cardPositions(card_);
    for (const auto& [name, point] : waypoints) {
        // Card positions count hundredths of a minute, 6000 to the degree: 54° 30' is 327000, or
        // 54.5°. The tolerance is half a hundredth of a minute in degrees, plus 1e-6 for the
        // file's own decimals.
        EXPECT_NEAR(std::stod(point.first), positions.at(name).latitude / 6000.0, 0.005 / 60 + 1e-6) << name;
        EXPECT_NEAR(std::stod(point.second), positions.at(name).longitude / 6000.0, 0.005 / 60 + 1e-6) << name;
    }
}

// pynmea2 raises on a missing or wrong checksum with check=True.
constexpr const char* kParseSentences = R"(
import sys, pynmea2
for line in open(sys.argv[1], newline=''):
    assert line.endswith('\r\n') and len(line) <= 82, repr(line)
    m = pynmea2.parse(line[:-2], check=True)
    print(m.sentence_type, ','.join(m.data))
)";

TEST_P(CourseOutputsTest, TheSentencesParseWithTheirChecksumsAndThroughGpsbabel) {
    const std::string file = (dir_ / "marks.nmea").string();
    const ToolRun parsed = runTool({"/usr/bin/python3", "-c", kParseSentences, file});
    ASSERT_EQ(parsed.exitStatus, 0) << parsed.standardError;
    std::stringstream lines(parsed.standardOutput);
    std::vector<std::string> parsedLines;
    for (std::string line; std::getline(lines, line);) parsedLines.push_back(line);
    // Four waypoint sentences and one route; the indexes below rely on this count.
    ASSERT_EQ(parsedLines.size(), 5u) << parsed.standardOutput;
    EXPECT_EQ(parsedLines[4], "RTE 1,1,c,BAHN,START,MARK1,MARK2,MARK3");

    const ToolRun babel = runTool({"gpsbabel", "-i", "nmea", "-f", file, "-o", "unicsv", "-F", "-"});
    ASSERT_EQ(babel.exitStatus, 0) << babel.standardError;
    const auto gpx = gpxWaypoints(dir_ / "marks.gpx", false);
    const char* const names[] = {"START", "MARK1", "MARK2", "MARK3"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(parsedLines[i].substr(0, 4), "WPL ");
        EXPECT_NE(parsedLines[i].find(std::string(",") + names[i]), std::string::npos);
        std::smatch m;
        // For START the pattern looks for 1, two decimal numbers and "START" in quotes, so order,
        // coordinates and name are checked in one match.
        const std::regex row(std::to_string(i + 1) + R"(,(-?\d+\.\d+),(-?\d+\.\d+),")" + names[i] + "\"");
        ASSERT_TRUE(std::regex_search(babel.standardOutput, m, row)) << babel.standardOutput;
        // The sentences and the marks file round separately; 2e-6 of a degree, about 0.2 m of
        // latitude, leaves room for both.
        EXPECT_NEAR(std::stod(m[1]), std::stod(gpx.at(names[i]).first), 2e-6);
        EXPECT_NEAR(std::stod(m[2]), std::stod(gpx.at(names[i]).second), 2e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CourseOutputsTest, ::testing::ValuesIn(kCourseCases), ParamName{});

}  // namespace
}  // namespace molvekan::testing

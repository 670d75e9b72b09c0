// What a confirmed pass hands on, byte for byte, against the files recorded in tests/golden/handed_on/:
// for starts round the world (north and south, east and west, across 180 degrees, a start of 54.5
// degrees, minutes of 75) the card, the marks file and the NMEA sentences of a whole run, and the
// re-lay card of `molvekan relay` on that marks file, each without its time of writing. A change
// that means to change an output records the files again in the same commit:
// MOLVEKAN_RECORD_GOLDEN=1 build/tests/handed_on_golden_test.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/handed_on_files.h"
#include "tests/support/param_name.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

struct GoldenCase {
    const char* name;
    std::array<const char*, 6> entries;  // as typed
    const char* newCourse;               // for the re-lay
    const char* newLength;
};

const std::vector<GoldenCase> kGoldenCases{
    {"NorthEast", {"54", "0", "10", "0", "0", "1"}, "20", "1.2"},
    {"SouthEast", {"-33", "-50", "151", "15", "90", "1"}, "65", "0.8"},
    {"NorthWest", {"50", "48", "-1", "-5", "225", "1"}, "245", "1"},
    {"SouthWest", {"-34", "-36", "-58", "-22", "135", "2"}, "100", "2.5"},
    {"FarWest", {"37", "49", "-122", "-25", "270", "1.5"}, "300", "1.2"},
    {"OnTheEquator", {"0", "0", "-30", "0", "180", "2"}, "200", "2"},
    {"AcrossTheDateLineEast", {"-17", "-45", "179", "58", "90", "4"}, "120", "4"},
    {"AcrossTheDateLineWest", {"52", "10", "-179", "-59", "270", "3"}, "250", "3"},
    {"HalfADegree", {"54.5", "0", "10", "0", "0", "1"}, "350", "1"},
    {"MinutesOf75", {"54", "75", "10", "75", "45", "0.8"}, "60", "0.9"},
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

std::string keysOf(const GoldenCase& c) {
    std::string keys;
    for (const char* entry : c.entries) keys.append(entry).append("\n");
    return keys + "j\n\n";
}

bool recording() { return std::getenv("MOLVEKAN_RECORD_GOLDEN") != nullptr; }

std::filesystem::path goldenFile(const GoldenCase& c, const std::string& file) {
    return std::filesystem::path(MOLVEKAN_SOURCE_DIR) / "tests/golden/handed_on" / c.name / file;
}

void compareWithGolden(const GoldenCase& c, const std::string& file, const std::string& text) {
    const std::filesystem::path golden = goldenFile(c, file);
    if (recording()) {
        std::filesystem::create_directories(golden.parent_path());
        writeFile(golden, withoutTime(text));
        return;
    }
    const auto recorded = readFile(golden);
    ASSERT_TRUE(recorded) << golden;
    EXPECT_EQ(withoutTime(text), *recorded) << file;
}

class HandedOnGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(HandedOnGoldenTest, CardMarksFileSentencesAndRelayCardAreTheRecordedOnes) {
    const GoldenCase& c = GetParam();
    const ScratchDirectory dir;
    const std::map<std::string, std::string> outputs{{"MOLVEKAN_CARD", (dir / "card.txt").string()},
                                                     {"MOLVEKAN_VARIATION", "3.5W"},
                                                     {"MOLVEKAN_MARKS", (dir / "marks.gpx").string()},
                                                     {"MOLVEKAN_NMEA", (dir / "marks.nmea").string()}};
    const ProgramRun run = runProgramHeadless(keysOf(c), outputs);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    for (const char* file : {"card.txt", "marks.gpx", "marks.nmea"}) {
        const auto written = readFile(dir / file);
        ASSERT_TRUE(written) << file;
        compareWithGolden(c, file, *written);
    }
    RunOptions relay;
    relay.arguments = {"relay", "--from=" + (dir / "marks.gpx").string(), std::string("--course=") + c.newCourse,
                       std::string("--length=") + c.newLength, "--variation=3.5W"};
    const ProgramRun relaid = runProgramWith("", relay);
    ASSERT_EQ(relaid.exitStatus, 0) << relaid.standardError;
    compareWithGolden(c, "relay.txt", relaid.standardOutput);
}

INSTANTIATE_TEST_SUITE_P(Starts, HandedOnGoldenTest, ::testing::ValuesIn(kGoldenCases), ParamName{});

}  // namespace
}  // namespace molvekan::testing

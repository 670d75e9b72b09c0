// The marks file of real runs: the program run headless with MOLVEKAN_MARKS, the file read back by
// gpsbabel (waypoints and route) and checked by xmllint, and every coordinate compared with the
// numbers the text snapshot of the same run shows. Marks beyond a pole and failed writes leave no new
// file (an earlier one untouched), say so in one line on standard error, and leave the run as it is
// without the file; marks the form shows in its overflow form are written all the same.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "tests/support/form_positions.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"
#include "tests/support/utc_time.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

using Record = std::map<std::string, std::string>;

// A worked example typed, confirmed and closed.
std::string wholeRun(const WorkedExample& example) { return typedEntries(example, "\n") + "j\n\n"; }

const std::string kFirstExample = wholeRun(kWorkedExamples[0]);

std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '\r') {
            continue;  // gpsbabel ends its lines with CR LF
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// gpsbabel's unicsv output: one record per waypoint (or, with -r, per route point), keyed by the
// header's column names.
std::vector<Record> readBackWithGpsbabel(const std::filesystem::path& file, bool route = false) {
    std::vector<std::string> command{"gpsbabel"};
    if (route) command.push_back("-r");
    for (const char* argument : {"-i", "gpx", "-f"}) command.push_back(argument);
    command.push_back(file.string());
    for (const char* argument : {"-o", "unicsv", "-F", "-"}) command.push_back(argument);
    const ToolRun tool = runTool(command);
    EXPECT_EQ(tool.exitStatus, 0) << tool.standardError;
    std::stringstream lines(tool.standardOutput);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = csvFields(line);
    std::vector<Record> records;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = csvFields(line);
        Record& record = records.emplace_back();
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) record[header[i]] = fields[i];
    }
    return records;
}

// The file holds the stored value; the form shows it rounded to the hundredth of a minute.
constexpr double kShownRounding = 0.005 / 60 + 0.6e-6;

void expectNear(const Record& record, const std::string& key, double shownDegrees, const std::string& name) {
    EXPECT_NEAR(std::stod(record.at(key)), shownDegrees, kShownRounding) << name << " " << key;
}

class WorkedExampleMarksTest : public ::testing::TestWithParam<std::string> {};

TEST_P(WorkedExampleMarksTest, TheFileHoldsThePositionsTheScreenShowsAsWaypointsAndRoute) {
    ScratchDirectory dir;
    const auto file = dir / "marks.gpx";
    writeFile(file, "an earlier file, replaced by the new pass");
    const std::string before = utcNow();
    const ProgramRun run = runProgramHeadless(GetParam(), {{"MOLVEKAN_MARKS", file.string()}});
    const std::string after = utcNow();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(dir.names(), std::set<std::string>{"marks.gpx"}) << "nothing left beside it";

    const ToolRun lint = runTool({"xmllint", "--noout", file.string()});
    EXPECT_EQ(lint.exitStatus, 0) << lint.standardError;
    EXPECT_EQ(lint.standardError, "");

    const std::vector<Record> waypoints = readBackWithGpsbabel(file);
    const std::vector<Record> route = readBackWithGpsbabel(file, true);
    ASSERT_EQ(waypoints.size(), 4u);
    ASSERT_EQ(route.size(), 4u);
    ASSERT_EQ(run.snapshotTexts.size(), 8u);
    const char* const names[] = {"START", "MARK1", "MARK2", "MARK3"};
    const char* const descriptions[] = {"START (0)", "Bahnmarke (1)", "Bahnmarke (2)", "Bahnmarke (3)"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto shown = formPosition(run.row(8, kClosingMarkRows[i]));
        ASSERT_TRUE(shown.has_value()) << run.row(8, kClosingMarkRows[i]);
        for (const Record& record : {waypoints[i], route[i]}) {
            EXPECT_EQ(record.at("Name"), names[i]);
            // gpsbabel names a route point's description its notes.
            EXPECT_EQ(record.count("Description") ? record.at("Description") : record.at("Notes"), descriptions[i]);
            EXPECT_FALSE(record.at("Symbol").empty());
            expectNear(record, "Latitude", shown->latitude / 6000.0, names[i]);
            expectNear(record, "Longitude", shown->longitude / 6000.0, names[i]);
        }
    }

    const std::string text = readFile(file).value_or("");
    std::smatch time;
    ASSERT_TRUE(
        std::regex_search(text, time, std::regex("<metadata>\\s*<name>molvekan</name>\\s*<time>([^<]*)</time>")))
        << text;
    EXPECT_LE(before, time[1].str());
    EXPECT_LE(time[1].str(), after);
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleMarksTest,
                         ::testing::Values(kFirstExample, wholeRun(kWorkedExamples[1]), wholeRun(kWorkedExamples[2]),
                                           "54\n0\n0\n0.5\n0\n1\nj\n\n",       // mark 2 west of the prime meridian
                                           "0\n0\n179\n59.5\n90\n1\nj\n\n"));  // across the date line and back

// The same keys without the file: what the screen and the streams show must not differ.
void expectTheSameRunWithoutTheFile(const ProgramRun& run, const std::string& keys) {
    const ProgramRun plain = runProgramHeadless(keys);
    EXPECT_EQ(plain.standardError, "");
    EXPECT_EQ(run.exitStatus, plain.exitStatus);
    EXPECT_EQ(run.standardOutput, plain.standardOutput);
    EXPECT_EQ(run.snapshotTexts, plain.snapshotTexts);
}

struct NoPosition {
    const char* keys;
    const char* notice;
};

class NoPositionMarksTest : public ::testing::TestWithParam<NoPosition> {};

TEST_P(NoPositionMarksTest, WriteNoFileAndSayWhichMarkAndWhy) {
    ScratchDirectory dir;
    const ProgramRun run = runProgramHeadless(GetParam().keys, {{"MOLVEKAN_MARKS", (dir / "marks.gpx").string()}});
    EXPECT_EQ(run.standardError, std::string("molvekan: MOLVEKAN_MARKS: nothing written: ") + GetParam().notice + "\n");
    EXPECT_TRUE(dir.names().empty());
    EXPECT_EQ(run.exitStatus, 0);
    expectTheSameRunWithoutTheFile(run, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, NoPositionMarksTest,
    ::testing::Values(NoPosition{"89\n0\n10\n0\n0\n120\nj\n\n", "MARK1 lies beyond the pole, at latitude 91\u00B0"},
                      NoPosition{"-89\n-30\n10\n0\n180\n60\nj\n\n",
                                 "MARK1 lies beyond the pole, at latitude -90.5\u00B0"},
                      NoPosition{"95\n0\n10\n0\n0\n0\nj\n\n", "START lies beyond the pole, at latitude 95\u00B0"}));

// What the form shows in its overflow form is a position all the same.
TEST(MarksFileTest, MarksTheFormShowsAsOverflowAreWritten) {
    for (const char* keys :
         {"-33\n-50\n151\n15\n90\n1\nj\n\n", "37\n49\n-122\n-25\n270\n1\nj\n\n", "0\n0\n999\n59\n90\n10\nj\n\n"}) {
        SCOPED_TRACE(keys);
        ScratchDirectory dir;
        const ProgramRun run = runProgramHeadless(keys, {{"MOLVEKAN_MARKS", (dir / "marks.gpx").string()}});
        EXPECT_EQ(run.standardError, "");
        EXPECT_EQ(readBackWithGpsbabel(dir / "marks.gpx").size(), 4u);
    }
}

TEST(MarksFileTest, AMissingFolderIsOneLineAndTheRunGoesOn) {
    ScratchDirectory dir;
    const ProgramRun run =
        runProgramHeadless(kFirstExample, {{"MOLVEKAN_MARKS", (dir / "missing/marks.gpx").string()}});
    EXPECT_EQ(
        run.standardError,
        "molvekan: MOLVEKAN_MARKS: no file written: cannot create a file in its folder: No such file or directory\n");
    EXPECT_TRUE(dir.names().empty());
    expectTheSameRunWithoutTheFile(run, kFirstExample);
}

TEST(MarksFileTest, AFullDiskLeavesTheEarlierFileIntact) {
    ScratchDirectory dir;
    const auto file = dir / "marks.gpx";
    const std::string earlier = "the marks of an earlier run";
    writeFile(file, earlier);
    // Snapshots off: they could not be written either. The document is several times this size.
    const ProgramRun run =
        runProgramHeadless(kFirstExample, {{"MOLVEKAN_MARKS", file.string()}, {"MOLVEKAN_SNAPSHOT", ""}}, 200);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "molvekan: MOLVEKAN_MARKS: no file written: cannot write the file: File too large\n");
    EXPECT_EQ(readFile(file), earlier);
    EXPECT_EQ(dir.names(), std::set<std::string>{"marks.gpx"}) << "the half-written file is gone";
}

TEST(MarksFileTest, APassThatIsNotConfirmedWritesNothing) {
    ScratchDirectory dir;
    const ProgramRun run =
        runProgramHeadless("54\n0\n10\n0\n0\n1\nn\n", {{"MOLVEKAN_MARKS", (dir / "marks.gpx").string()}});
    EXPECT_EQ(run.exitStatus, 62) << "the input ends in the second pass";
    EXPECT_TRUE(dir.names().empty());
    EXPECT_EQ(run.standardError, "molvekan: MOLVEKAN_MARKS: nothing written: the run ended before its results\n");
}

}  // namespace
}  // namespace molvekan::testing

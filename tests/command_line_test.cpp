// The program's command line: every setting as an option beside its environment variable (the
// option wins), --help and --version, and the usage errors, each one line with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string_view>
#include <vector>

#include "platform/native/setting_table.h"
#include "tests/support/handed_on_files.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

const std::string kWorkedExampleKeys = "54\n0\n10\n0\n0\n1\nj\n\n";

ProgramRun runWith(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {},
                   const std::string& keys = "") {
    RunOptions options;
    options.environment = std::move(environment);
    options.arguments = std::move(arguments);
    return runProgramWith(keys, options);
}

TEST(CommandLineTest, HelpListsEveryOptionWithItsVariableAndEndsAtOnce) {
    const ProgramRun run = runWith({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
    for (const char* named :
         {"--display=NAME",     "MOLVEKAN_DISPLAY", "--font=FILE",    "MOLVEKAN_FONT",    "--snapshot=PREFIX",
          "MOLVEKAN_SNAPSHOT",  "--marks=FILE",     "MOLVEKAN_MARKS", "--scale=RULE",     "MOLVEKAN_SCALE",
          "--palette=NAME",     "MOLVEKAN_PALETTE", "--card=FILE",    "MOLVEKAN_CARD",    "--variation=DEGREES",
          "MOLVEKAN_VARIATION", "--nmea=TARGET",    "MOLVEKAN_NMEA",  "--nmea-baud=RATE", "MOLVEKAN_NMEA_BAUD",
          "--version"})
        EXPECT_NE(run.standardOutput.find(named), std::string::npos) << named;
    EXPECT_TRUE(run.snapshotTexts.empty()) << "no run follows --help";
}

TEST(CommandLineTest, VersionNamesTheProgramAndItsBuildVersion) {
    const ProgramRun run = runWith({"--version"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "molvekan " MOLVEKAN_VERSION "\n");
}

struct UsageError {
    std::vector<std::string> arguments;
    const char* line;
};

class UsageErrorTest : public ::testing::TestWithParam<UsageError> {};

TEST_P(UsageErrorTest, IsOneLineNamingItWithTheHintAndStatusTwo) {
    const ProgramRun run = runWith(GetParam().arguments, {}, kWorkedExampleKeys);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardError, std::string("molvekan: ") + GetParam().line + " (see molvekan --help)\n");
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_TRUE(run.snapshotTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrorTest,
    ::testing::Values(
        UsageError{{"--colour=red"}, "unknown option --colour"}, UsageError{{"-x"}, "unknown option -x"},
        UsageError{{"--marks"}, "option --marks needs a value"}, UsageError{{"--marks="}, "--marks needs a value"},
        UsageError{{"--display=tv"}, "--display must be window, terminal or headless, not \"tv\""},
        UsageError{{"--display", "a\x1b[2Jb"}, "--display must be window, terminal or headless, not \"a\\x1B[2Jb\""},
        UsageError{{"--scale=2"}, "--scale must be fit or whole, not \"2\""},
        UsageError{{"--palette=night"}, "--palette must be standard or daylight, not \"night\""},
        UsageError{{"--help=1"}, "option --help takes no value"},
        UsageError{{"marks.gpx"}, "unexpected argument \"marks.gpx\""},
        UsageError{{"--variation=3.5X"},
                   "--variation must be a variation such as 3.5W, 12E or -3.5 "
                   "(degrees, west negative), not \"3.5X\""},
        UsageError{{"--variation=-3.5W"},
                   "--variation must be a variation such as 3.5W, 12E or -3.5 "
                   "(degrees, west negative), not \"-3.5W\""},
        UsageError{{"--card=/tmp"}, "--card names a folder, not \"/tmp\""},
        UsageError{{"--nmea=/"}, "--nmea names a folder, not \"/\""},
        UsageError{{"--nmea=udp:localhost"},
                   "--nmea must be udp:HOST:PORT with a port of 1 to 65535, not \"udp:localhost\""},
        UsageError{{"--nmea=udp::10110"}, "--nmea must be udp:HOST:PORT with a port of 1 to 65535, not \"udp::10110\""},
        UsageError{{"--nmea=udp:[::1]:65536"},
                   "--nmea must be udp:HOST:PORT with a port of 1 to 65535, not \"udp:[::1]:65536\""},
        UsageError{{"--nmea-baud=4801"},
                   "--nmea-baud must be a serial rate: 1200, 2400, 4800, 9600, "
                   "19200, 38400, 57600, 115200 or 230400, not \"4801\""}));

TEST(CommandLineTest, AnOptionWinsOverItsVariable) {
    const ScratchDirectory dir;
    const auto fromOption = dir / "option.gpx";
    const auto fromVariable = dir / "variable.gpx";
    const ProgramRun run =
        runWith({"--marks", fromOption.string()}, {{"MOLVEKAN_MARKS", fromVariable.string()}}, kWorkedExampleKeys);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_TRUE(std::filesystem::exists(fromOption));
    EXPECT_FALSE(std::filesystem::exists(fromVariable));
}

// One case for each setting: a value whose effect shows, given once as the option and once as the
// variable. Both runs must be alike in every way: status, both streams, snapshots, and the file
// the setting writes, if any, at the same path. `effect` says what shows that the setting acted.
struct OptionCase {
    const char* option;
    std::string (*value)(const std::filesystem::path& dir);
    std::map<std::string, std::string> environment;
    int exitStatus;      // the run's status with the setting
    const char* writes;  // the file the setting makes in dir, or null
};

std::string noDesktop(const std::filesystem::path&) { return "window"; }
std::string notAFont(const std::filesystem::path& dir) {
    writeFile(dir / "font.psf", "not a font");
    return (dir / "font.psf").string();
}
std::string snapshotPrefix(const std::filesystem::path& dir) { return (dir / "s").string(); }
std::string marksFile(const std::filesystem::path& dir) { return (dir / "m.gpx").string(); }
// How the picture looks shows only on a window or a terminal (tested there); headless the run is the same.
std::string wholeScale(const std::filesystem::path&) { return "whole"; }
std::string daylightPalette(const std::filesystem::path&) { return "daylight"; }
std::string cardFile(const std::filesystem::path& dir) { return (dir / "c.txt").string(); }
std::string westVariation(const std::filesystem::path&) { return "3.5W"; }
std::string nmeaFile(const std::filesystem::path& dir) { return (dir / "n.nmea").string(); }
// The rate shows only on a serial line (tested there).
std::string nmeaRate(const std::filesystem::path&) { return "9600"; }

const std::vector<OptionCase> kOptionCases{
    {"display", noDesktop, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 255, nullptr},
    {"font", notAFont, {}, 255, nullptr},
    {"snapshot", snapshotPrefix, {}, 0, "s0008.txt"},
    {"marks", marksFile, {}, 0, "m.gpx"},
    {"scale", wholeScale, {}, 0, nullptr},
    {"palette", daylightPalette, {}, 0, nullptr},
    {"card", cardFile, {}, 0, "c.txt"},
    {"variation", westVariation, {{"MOLVEKAN_CARD", "-"}}, 0, nullptr},
    {"nmea", nmeaFile, {}, 0, "n.nmea"},
    {"nmea-baud", nmeaRate, {}, 0, nullptr},
};

// The outcome of a run with the setting, its written file read back (a GPX file or a card without
// its time).
struct Outcome {
    int exitStatus;
    std::string standardOutput;
    std::string standardError;
    std::vector<std::string> snapshots;
    std::optional<std::string> written;
};

// Each run in the same emptied folder, so that both name the same paths.
Outcome runCase(const OptionCase& c, bool asOption, const ScratchDirectory& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
    const std::string value = c.value(dir.path());
    auto environment = c.environment;
    std::vector<std::string> arguments;
    const SettingOption* row = nullptr;
    for (const SettingOption& r : settingTable())
        if (std::string_view(r.option) == c.option) row = &r;
    if (row == nullptr) return {};
    if (asOption) arguments.push_back("--" + std::string(c.option) + "=" + value);
    else environment[row->variable] = value;
    const ProgramRun run = runWith(arguments, environment, kWorkedExampleKeys);
    std::optional<std::string> written;
    if (c.writes != nullptr) written = readFile(dir / c.writes);
    if (written) written = withoutTime(*written);
    return {run.exitStatus, withoutTime(run.standardOutput), run.standardError, run.snapshotTexts, written};
}

class OptionAgainstVariableTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionAgainstVariableTest, TheOptionDoesWhatItsVariableDoes) {
    const ScratchDirectory dir;
    const Outcome byOption = runCase(GetParam(), true, dir);
    const Outcome byVariable = runCase(GetParam(), false, dir);
    EXPECT_EQ(byOption.exitStatus, GetParam().exitStatus) << byOption.standardError;
    if (GetParam().writes != nullptr) {
        EXPECT_TRUE(byOption.written.has_value()) << GetParam().writes;
    }
    EXPECT_EQ(byOption.exitStatus, byVariable.exitStatus);
    EXPECT_EQ(byOption.standardOutput, byVariable.standardOutput);
    EXPECT_EQ(byOption.standardError, byVariable.standardError);
    EXPECT_EQ(byOption.snapshots, byVariable.snapshots);
    EXPECT_EQ(byOption.written, byVariable.written);
}

INSTANTIATE_TEST_SUITE_P(Settings, OptionAgainstVariableTest, ::testing::ValuesIn(kOptionCases), [](const auto& info) {
    std::string name = info.param.option;  // a test's name has no "-"
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// A setting added to the table gets its case above.
TEST(CommandLineTest, EverySettingHasItsOptionAgainstVariableCase) {
    for (const SettingOption& row : settingTable()) {
        const bool covered = std::any_of(kOptionCases.begin(), kOptionCases.end(),
                                         [&](const OptionCase& c) { return std::string_view(c.option) == row.option; });
        EXPECT_TRUE(covered) << "--" << row.option << " has no case in kOptionCases";
    }
}

TEST(CommandLineTest, ABadValueInTheEnvironmentIsAStartUpFailure) {
    const ProgramRun run = runWith({}, {{"MOLVEKAN_DISPLAY", "tv"}}, kWorkedExampleKeys);
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(run.standardError, "\nmolvekan: MOLVEKAN_DISPLAY must be window, terminal or headless, not \"tv\"\n");
    const ProgramRun variation = runWith({}, {{"MOLVEKAN_VARIATION", "west"}}, kWorkedExampleKeys);
    EXPECT_EQ(variation.exitStatus, 255);
    EXPECT_EQ(variation.standardError,
              "\nmolvekan: MOLVEKAN_VARIATION must be a variation such as 3.5W, 12E or -3.5 "
              "(degrees, west negative), not \"west\"\n");
    EXPECT_TRUE(variation.snapshotTexts.empty()) << "no run";
}

}  // namespace
}  // namespace molvekan::testing

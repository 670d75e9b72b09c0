// The program's command line: every setting as an option beside its environment variable (the
// option wins), --help and --version, and the usage errors, each one line with status 2; the start
// line's settings, whose length is one choice of option or variable, and their refusals.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/native/setting_table.h"
#include "tests/support/gps_feeds.h"
#include "tests/support/handed_on_files.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

// One complete run as typed: latitude 54 and 0 minutes, longitude 10 and 0 minutes, course 0,
// length 1, then j and an empty line. An ordinary run on these keys ends with status 0 and eight
// snapshots; both the case for snapshot (s0008.txt) and the flag test count on that number, so a
// change here has to be carried there.
const std::string kWorkedExampleKeys = "54\n0\n10\n0\n0\n1\nj\n\n";

// Both containers are taken by value and moved into the options, so a caller can pass its case's
// own map and keep it unchanged. The keys default to none, which suits runs that end before they
// read input, such as --help.
ProgramRun runWith(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {},
                   const std::string& keys = "") {
    RunOptions options;
    options.environment = std::move(environment);
    options.arguments = std::move(arguments);
    return runProgramWith(keys, options);
}

// The names are searched for as substrings, so the help's wording and order may change freely. The
// placeholders after the equals sign, such as NAME or FILE, are part of what is searched for and
// must stay as listed.
TEST(CommandLineTest, HelpListsEveryOptionWithItsVariableAndEndsAtOnce) {
    const ProgramRun run = runWith({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    // Help that was asked for is ordinary output: it goes to standard output with status 0, unlike
    // a usage error, which goes to standard error with status 2.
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

// Each help fits a terminal of 80 columns, with one to spare.
TEST(CommandLineTest, EveryHelpLineFitsIn79Columns) {
    // The first element spells out its type because the list's element type cannot be deduced from
    // bare braces; the two after it then convert to that type.
    for (const std::vector<std::string>& asked :
         {std::vector<std::string>{"--help"}, {"relay", "--help"}, {"check", "--help"}}) {
        const ProgramRun run = runWith(asked);
        EXPECT_EQ(run.exitStatus, 0) << asked.front();
        // The output is cut at its newlines, so the limit holds for a line without its line end: a
        // line of 79 passes and one of 80 fails.
        std::stringstream lines(run.standardOutput);
        std::string line;
        while (std::getline(lines, line)) EXPECT_LE(characterCount(line), 79u) << asked.front() << ": " << line;
    }
}

// MOLVEKAN_VERSION has to be a string literal, since it is joined to its neighbours by the
// compiler. The comparison is of the whole output, so neither a further line nor a missing newline
// would pass.
TEST(CommandLineTest, VersionNamesTheProgramAndItsBuildVersion) {
    const ProgramRun run = runWith({"--version"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "molvekan " MOLVEKAN_VERSION "\n");
}

// A command line that must be refused, with the middle part of its message. The test adds the
// program's name before it and the hint after it, so neither belongs in a case.
struct UsageError {
    std::vector<std::string> arguments;
    const char* line;
};

// Empty on purpose: it carries the parameter type and lets the three groups below (CommandLines,
// StartLine, Gps) share one test body.
class UsageErrorTest : public ::testing::TestWithParam<UsageError> {};

TEST_P(UsageErrorTest, IsOneLineNamingItWithTheHintAndStatusTwo) {
    // The keys of a complete run are supplied although the program should stop before reading
    // them. If it took a bad argument after all, it would run through and leave output and
    // snapshots, which the checks below would catch.
    const ProgramRun run = runWith(GetParam().arguments, {}, kWorkedExampleKeys);
    EXPECT_EQ(run.exitStatus, 2);
    // The whole stream is compared, so a second line, or a second error reported for the same
    // command line, fails the test.
    EXPECT_EQ(run.standardError, std::string("molvekan: ") + GetParam().line + " (see molvekan --help)\n");
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_TRUE(run.snapshotTexts.empty());
}

// A missing value has two wordings: a bare --marks ends the command line and is reported as
// "option --marks", while --marks= has an empty value and is reported as "--marks". The display
// value with an escape character has to come back as the visible text \x1B, so that a refused
// argument cannot send control sequences to the terminal. For the udp targets, the refused forms
// are a missing port, an empty host, and a port one above 65535.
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

// The start line's refusals.
INSTANTIATE_TEST_SUITE_P(
    StartLine, UsageErrorTest,
    ::testing::Values(
        UsageError{{"--line=150", "--fleet=20", "--boat-length=4.2"},
                   "--line and --fleet cannot be given together: the line's length, or the fleet to find it from"},
        UsageError{{"--fleet=20"}, "--fleet needs --boat-length, the boats' length in metres"},
        UsageError{{"--fleet=20", "--line-factor=1.5"}, "--fleet needs --boat-length, the boats' length in metres"},
        UsageError{{"--fleet=0", "--boat-length=4.2"},
                   "--fleet must be a whole number of boats from 1 to 500, not \"0\""},
        UsageError{{"--fleet=501", "--boat-length=4.2"},
                   "--fleet must be a whole number of boats from 1 to 500, not \"501\""},
        UsageError{{"--fleet=20.5", "--boat-length=4.2"},
                   "--fleet must be a whole number of boats from 1 to 500, not \"20.5\""},
        UsageError{{"--line=0"}, "--line must be metres above 0 and at most 5000, such as 150 or 4.2, not \"0\""},
        UsageError{{"--line=5000.5"},
                   "--line must be metres above 0 and at most 5000, such as 150 or 4.2, not \"5000.5\""},
        UsageError{{"--line=-150"}, "--line must be metres above 0 and at most 5000, such as 150 or 4.2, not \"-150\""},
        UsageError{{"--fleet=20", "--boat-length=0"},
                   "--boat-length must be metres above 0 and at most 5000, such as 150 or 4.2, not \"0\""},
        UsageError{{"--fleet=20", "--boat-length=5001"},
                   "--boat-length must be metres above 0 and at most 5000, such as 150 or 4.2, not \"5001\""},
        UsageError{{"--fleet=20", "--boat-length=4.2", "--line-factor=0.4"},
                   "--line-factor must be a factor from 0.5 to 3, such as 1.5, not \"0.4\""},
        UsageError{{"--fleet=20", "--boat-length=4.2", "--line-factor=3.5"},
                   "--line-factor must be a factor from 0.5 to 3, such as 1.5, not \"3.5\""},
        UsageError{{"--line=150", "--line-bias=-46"},
                   "--line-bias must be degrees from -45 to 45, such as 5 or -2.5, not \"-46\""},
        UsageError{{"--line=150", "--line-bias=45.5"},
                   "--line-bias must be degrees from -45 to 45, such as 5 or -2.5, not \"45.5\""},
        UsageError{{"--boat-length=4.2"}, "--boat-length needs --fleet"},
        UsageError{{"--line=150", "--boat-length=4.2"}, "--boat-length needs --fleet, not --line"},
        UsageError{{"--line-factor=1.25"}, "--line-factor needs --fleet"},
        UsageError{{"--line-bias=5"}, "--line-bias needs --line or --fleet"}));

// The GPS's settings and the start from it.
INSTANTIATE_TEST_SUITE_P(
    Gps, UsageErrorTest,
    ::testing::Values(
        UsageError{{"--start-from-gps"}, "--start-from-gps needs --gps=TARGET, the GPS to take the start from"},
        UsageError{{"--start-from-gps=1", "--gps=udp:10110"}, "option --start-from-gps takes no value"},
        UsageError{{"--gps=udp:0"}, "--gps must be udp:PORT or udp:HOST:PORT with a port of 1 to 65535, not \"udp:0\""},
        UsageError{{"--gps=udp:"}, "--gps must be udp:PORT or udp:HOST:PORT with a port of 1 to 65535, not \"udp:\""},
        UsageError{
            {"--gps=gpsd:boat:65536"},
            "--gps must be gpsd, gpsd:HOST or gpsd:HOST:PORT with a port of 1 to 65535, not \"gpsd:boat:65536\""},
        UsageError{{"--gps=gpsd:"},
                   "--gps must be gpsd, gpsd:HOST or gpsd:HOST:PORT with a port of 1 to 65535, not \"gpsd:\""},
        UsageError{{"--gps=/"}, "--gps names a folder, not \"/\""},
        UsageError{{"--gps-baud=300"},
                   "--gps-baud must be a serial rate: 1200, 2400, 4800, 9600, "
                   "19200, 38400, 57600, 115200 or 230400, not \"300\""},
        UsageError{{"--fixes=0"}, "--fixes must be a number of fixes of 1 to 10000, not \"0\""},
        UsageError{{"--fixes=2.5"}, "--fixes must be a number of fixes of 1 to 10000, not \"2.5\""},
        UsageError{{"--fixes=10001"}, "--fixes must be a number of fixes of 1 to 10000, not \"10001\""},
        UsageError{{"--gps-wait=0"}, "--gps-wait must be seconds above 0, at most 3600, not \"0\""},
        UsageError{{"--gps-wait=-5"}, "--gps-wait must be seconds above 0, at most 3600, not \"-5\""},
        UsageError{{"--gps-wait=3600.5"}, "--gps-wait must be seconds above 0, at most 3600, not \"3600.5\""}));

// The same refusals of the variables: usage errors too, named by the variables.
TEST(CommandLineTest, TheStartLinesVariablesAreRefusedAsUsageErrors) {
    // Two cases also fix the order of the checks. A fleet of 600 has no boat length beside it, and
    // a bias of 90 has no line, yet what is reported is the value out of range: a value is judged
    // before the settings it depends on are looked for.
    const struct {
        std::map<std::string, std::string> environment;
        const char* line;
    } cases[] = {
        {{{"MOLVEKAN_LINE", "150"}, {"MOLVEKAN_FLEET", "20"}, {"MOLVEKAN_BOAT_LENGTH", "4.2"}},
         "MOLVEKAN_LINE and MOLVEKAN_FLEET cannot both be set: the line's length, or the fleet"},
        {{{"MOLVEKAN_FLEET", "20"}}, "MOLVEKAN_FLEET needs MOLVEKAN_BOAT_LENGTH, the boats' length in metres"},
        {{{"MOLVEKAN_FLEET", "600"}}, "MOLVEKAN_FLEET must be a whole number of boats from 1 to 500, not \"600\""},
        {{{"MOLVEKAN_LINE_BIAS", "90"}},
         "MOLVEKAN_LINE_BIAS must be degrees from -45 to 45, such as 5 or -2.5, not \"90\""},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runWith({}, c.environment, kWorkedExampleKeys);
        EXPECT_EQ(run.exitStatus, 2) << c.line;
        // Unlike the message for an option, the one for a variable ends without the hint to
        // --help, so the expected text is just the prefix, the line and a newline.
        EXPECT_EQ(run.standardError, std::string("molvekan: ") + c.line + "\n");
        EXPECT_TRUE(run.snapshotTexts.empty()) << "no run";
    }
}

// A boat length in the environment serves every race; an option for the line's length takes the
// place of both variables of the choice.
TEST(CommandLineTest, TheLinesLengthIsOneChoiceOfOptionOrVariable) {
    // The lengths follow from boats times boat length times factor: 20 × 4.2 × 1.5 = 126 and 10 ×
    // 6 × 1.25 = 75. The 1.5 appears where no factor is set, so it is the default. In the case
    // with --line=99 the variable for the fleet holds "x", which would be refused if it were used;
    // status 0 shows that the option put it out of play. The first case has a boat length and a
    // bias but no line, which from variables is no error.
    const struct {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        const char* length;  // the card's line of the length, or null for no line
    } cases[] = {
        {{}, {{"MOLVEKAN_BOAT_LENGTH", "4.2"}, {"MOLVEKAN_LINE_BIAS", "5"}}, nullptr},
        {{"--fleet=20"}, {{"MOLVEKAN_BOAT_LENGTH", "4.2"}}, "126 m = 20 Boote \u00D7 4.2 m \u00D7 1.5"},
        {{"--fleet=20", "--boat-length=4.2"}, {{"MOLVEKAN_LINE", "150"}}, "126 m = 20 Boote \u00D7 4.2 m \u00D7 1.5"},
        {{"--line=150"}, {{"MOLVEKAN_FLEET", "20"}}, "150 m (vorgegeben)"},
        {{"--line=99", "--line-bias=-5"}, {{"MOLVEKAN_LINE", "150"}, {"MOLVEKAN_FLEET", "x"}}, "99 m (vorgegeben)"},
        {{},
         {{"MOLVEKAN_FLEET", "10"}, {"MOLVEKAN_BOAT_LENGTH", "6"}, {"MOLVEKAN_LINE_FACTOR", "1.25"}},
         "75 m = 10 Boote \u00D7 6 m \u00D7 1.25"},
    };
    for (const auto& c : cases) {
        // The case is const, so its environment is copied before the card is added to it. With "-"
        // the card comes out on standard output, where the length can be read.
        auto environment = c.environment;
        environment["MOLVEKAN_CARD"] = "-";
        const ProgramRun run = runWith(c.arguments, environment, kWorkedExampleKeys);
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;
        // The leading newline and the full run of spaces tie the match to the start line's own
        // row. The entry "Länge von (0) nach (1)" also begins a line with Länge, but has a word
        // after a single space and so does not match.
        const std::string label = "\n  L\u00E4nge                   ";
        const std::size_t at = run.standardOutput.find(label);
        // With no line to expect, the block's heading must be missing altogether, and there is no
        // length left to compare.
        if (c.length == nullptr) {
            EXPECT_EQ(run.standardOutput.find("Startlinie"), std::string::npos) << run.standardOutput;
            continue;
        }
        // This must stop the test. With the label missing, the position is npos, and adding the
        // label's size would wrap round to a small index, so that unrelated text would be
        // compared.
        ASSERT_NE(at, std::string::npos) << run.standardOutput;
        const std::size_t from = at + label.size();
        // The value runs from the end of the label to the end of its line, so anything extra after
        // the expected length is a failure too.
        EXPECT_EQ(run.standardOutput.substr(from, run.standardOutput.find('\n', from) - from), c.length);
    }
}

// Two different paths tell the sources apart: the option's file must appear and the variable's
// must not, so writing to both would fail as well. The value is given here as an argument of its
// own, not after an equals sign.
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
    // The name without its leading dashes, spelled as in the setting table, where runCase looks it
    // up to find the variable.
    const char* option;
    // A function and not a fixed text, because several values are paths inside a folder that
    // exists only once the test runs. It may also prepare a file there, as notAFont does.
    std::string (*value)(const std::filesystem::path& dir);
    // Whatever else the setting needs for its effect to show, such as a boat length for a fleet.
    // It is given in both runs, so it cannot cause a difference between them.
    std::map<std::string, std::string> environment;
    int exitStatus;      // the run's status with the setting
    const char* writes;  // the file the setting makes in dir, or null
};

// A window with both display variables set to empty in the case's environment: there is no desktop
// to open it on, and the run ends with status 255. That failure is the sign that the setting was
// obeyed.
std::string noDesktop(const std::filesystem::path&) { return "window"; }
// The file must exist for the run to get as far as rejecting its content, so it is written here,
// after runCase has emptied the folder.
std::string notAFont(const std::filesystem::path& dir) {
    writeFile(dir / "font.psf", "not a font");
    return (dir / "font.psf").string();
}
// The program adds a number and an ending to the prefix: the eighth picture becomes s0008.txt, the
// file the case looks for.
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
// The start line's settings show on the card, each with the others it needs from the environment.
std::string lineMetres(const std::filesystem::path&) { return "150"; }
// With the boat length of 4.2 from the environment this makes a line of 126 m, which shows on the
// card.
std::string fleetOf20(const std::filesystem::path&) { return "20"; }
std::string boatLength(const std::filesystem::path&) { return "4.2"; }
// Differs from the default of 1.5 so that it can be seen: 20 × 4.2 × 1.25 gives 105 m in place of
// 126 m.
std::string lineFactor(const std::filesystem::path&) { return "1.25"; }
// A negative value, which also checks that a minus sign after the equals sign is read as part of
// the value.
std::string lineBias(const std::filesystem::path&) { return "-7.5"; }
// The GPS's settings show only when the start is taken from it; a port where nothing comes makes
// every run end alike, naming what it waited for (the GPS's own tests give it fixes).
std::string silentGps(const std::filesystem::path&) {
    // Chosen once and kept: the environment below and both runs of each GPS case must name the
    // same port, because the port is part of the target and the runs' messages are compared word
    // for word.
    static const int port = freePort(SOCK_DGRAM);
    return "udp:" + std::to_string(port);
}
std::string gpsRate(const std::filesystem::path&) { return "9600"; }
std::string threeFixes(const std::filesystem::path&) { return "3"; }
// Differs from the 0.2 in the shared environment. In the option's run that 0.2 stays in place and
// must lose to the option; in the variable's run it is overwritten by this value.
std::string shortWait(const std::filesystem::path&) { return "0.3"; }
// Used only as the variable's value; as an option the flag is written without one.
std::string flagSet(const std::filesystem::path&) { return "1"; }
// Everything a run needs to wait for a GPS and give up after 0.2 seconds, which keeps these cases
// short. It has to be defined before kOptionCases, which copies it while the file's constants are
// being set up, in the order they are written.
const std::map<std::string, std::string> kWaitingForGps{
    {"MOLVEKAN_GPS", silentGps({})}, {"MOLVEKAN_START_FROM_GPS", "1"}, {"MOLVEKAN_GPS_WAIT", "0.2"}};
// Takes out the variable under test. If it were left in, the run by option would find its setting
// in the environment and pass even with the option ignored.
std::map<std::string, std::string> waitingForGpsWithout(const std::string& variable) {
    auto environment = kWaitingForGps;
    environment.erase(variable);
    return environment;
}

// A new setting needs a row here with a value that is accepted, since refusals are tested above.
// The expected status is 255 where the display or the font cannot be used, 1 where the wait for
// the GPS runs out, and 0 otherwise.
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
    {"line", lineMetres, {{"MOLVEKAN_CARD", "-"}}, 0, nullptr},
    {"fleet", fleetOf20, {{"MOLVEKAN_BOAT_LENGTH", "4.2"}, {"MOLVEKAN_CARD", "-"}}, 0, nullptr},
    {"boat-length", boatLength, {{"MOLVEKAN_FLEET", "20"}, {"MOLVEKAN_CARD", "-"}}, 0, nullptr},
    {"line-factor",
     lineFactor,
     {{"MOLVEKAN_FLEET", "20"}, {"MOLVEKAN_BOAT_LENGTH", "4.2"}, {"MOLVEKAN_CARD", "-"}},
     0,
     nullptr},
    {"line-bias", lineBias, {{"MOLVEKAN_LINE", "150"}, {"MOLVEKAN_CARD", "-"}}, 0, nullptr},
    {"gps", silentGps, waitingForGpsWithout("MOLVEKAN_GPS"), 1, nullptr},
    {"gps-baud", gpsRate, kWaitingForGps, 1, nullptr},
    {"fixes", threeFixes, kWaitingForGps, 1, nullptr},
    {"gps-wait", shortWait, kWaitingForGps, 1, nullptr},
    {"start-from-gps", flagSet, waitingForGpsWithout("MOLVEKAN_START_FROM_GPS"), 1, nullptr},
};

// The outcome of a run with the setting, its written file read back (a GPX file or a card without
// its time).
struct Outcome {
    int exitStatus;
    std::string standardOutput;
    // Compared as it stands, without taking out a time, so messages on this stream must be the
    // same from run to run.
    std::string standardError;
    std::vector<std::string> snapshots;
    // Empty when the case names no file to be written.
    std::optional<std::string> written;
};

// Each run in the same emptied folder, so that both name the same paths.
Outcome runCase(const OptionCase& c, bool asOption, const ScratchDirectory& dir) {
    // Without this, a file left by the first run would be there for the second, which could then
    // seem to have written it.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
    // Must come after the emptying, because the function may put a file into the folder that the
    // run needs.
    const std::string value = c.value(dir.path());
    auto environment = c.environment;
    std::vector<std::string> arguments;
    const SettingOption* row = nullptr;
    // The table supplies the two things a case does not repeat: the variable's name and whether
    // the setting is a flag. The names are compared as string views, since comparing the pointers
    // would not compare their text.
    for (const SettingOption& r : settingTable())
        if (std::string_view(r.option) == c.option) row = &r;
    if (row == nullptr) return {};
    // For example --marks=PATH for a setting with a value, but a bare --start-from-gps for a flag,
    // because a flag given a value is refused. As a variable, both kinds get the value.
    if (asOption) arguments.push_back("--" + std::string(c.option) + (row->flag ? "" : "=" + value));
    else environment[row->variable] = value;
    const ProgramRun run = runWith(arguments, environment, kWorkedExampleKeys);
    std::optional<std::string> written;
    if (c.writes != nullptr) written = readFile(dir / c.writes);
    // The two runs may fall in different seconds, so the time is taken out of the file here and
    // out of standard output below, where a card can appear too.
    if (written) written = withoutTime(*written);
    return {run.exitStatus, withoutTime(run.standardOutput), run.standardError, run.snapshotTexts, written};
}

class OptionAgainstVariableTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionAgainstVariableTest, TheOptionDoesWhatItsVariableDoes) {
    const ScratchDirectory dir;
    const Outcome byOption = runCase(GetParam(), true, dir);
    const Outcome byVariable = runCase(GetParam(), false, dir);
    // Only the option's run is held against the case's status and file; the comparisons below then
    // carry the result over to the variable's run.
    EXPECT_EQ(byOption.exitStatus, GetParam().exitStatus) << byOption.standardError;
    // Needed beside the comparison of the files: two runs that both wrote nothing would agree with
    // each other.
    if (GetParam().writes != nullptr) {
        EXPECT_TRUE(byOption.written.has_value()) << GetParam().writes;
    }
    EXPECT_EQ(byOption.exitStatus, byVariable.exitStatus);
    EXPECT_EQ(byOption.standardOutput, byVariable.standardOutput);
    EXPECT_EQ(byOption.standardError, byVariable.standardError);
    EXPECT_EQ(byOption.snapshots, byVariable.snapshots);
    EXPECT_EQ(byOption.written, byVariable.written);
}

// The option names the test, so nmea-baud runs as nmea_baud. Two rows for the same option would
// give the same name twice, which GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(Settings, OptionAgainstVariableTest, ::testing::ValuesIn(kOptionCases), [](const auto& info) {
    std::string name = info.param.option;  // a test's name has no "-"
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// A setting added to the table gets its case above.
TEST(CommandLineTest, EverySettingHasItsOptionAgainstVariableCase) {
    // Goes through the table and not through the cases, so a setting that was added without a row
    // in kOptionCases is reported by its name.
    for (const SettingOption& row : settingTable()) {
        const bool covered = std::any_of(kOptionCases.begin(), kOptionCases.end(),
                                         [&](const OptionCase& c) { return std::string_view(c.option) == row.option; });
        EXPECT_TRUE(covered) << "--" << row.option << " has no case in kOptionCases";
    }
}

// One rule for settings: a bad value is a usage error, from an option or a variable alike.
TEST(CommandLineTest, ABadValueInTheEnvironmentIsAUsageError) {
    const ProgramRun run = runWith({}, {{"MOLVEKAN_DISPLAY", "tv"}}, kWorkedExampleKeys);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardError, "molvekan: MOLVEKAN_DISPLAY must be window, terminal or headless, not \"tv\"\n");
    const ProgramRun variation = runWith({}, {{"MOLVEKAN_VARIATION", "west"}}, kWorkedExampleKeys);
    EXPECT_EQ(variation.exitStatus, 2);
    EXPECT_EQ(variation.standardError,
              "molvekan: MOLVEKAN_VARIATION must be a variation such as 3.5W, 12E or -3.5 "
              "(degrees, west negative), not \"west\"\n");
    EXPECT_TRUE(variation.snapshotTexts.empty()) << "no run";
    // The flag by itself is a good value, but it needs a GPS to read from; the message names both
    // variables, as the one for the options names both options.
    const ProgramRun gps = runWith({}, {{"MOLVEKAN_START_FROM_GPS", "1"}}, kWorkedExampleKeys);
    EXPECT_EQ(gps.exitStatus, 2);
    EXPECT_EQ(gps.standardError,
              "molvekan: MOLVEKAN_START_FROM_GPS needs MOLVEKAN_GPS, the GPS to take the start from\n");
    const ProgramRun flag = runWith({}, {{"MOLVEKAN_START_FROM_GPS", "maybe"}}, kWorkedExampleKeys);
    EXPECT_EQ(flag.standardError, "molvekan: MOLVEKAN_START_FROM_GPS must be 1 or 0, not \"maybe\"\n");
}

// A flag's variable of 0 (or no, or false) leaves it off: the run is the one without it.
TEST(CommandLineTest, AFlagsVariableOfZeroLeavesItOff) {
    for (const char* off : {"0", "no", "false"}) {
        // No GPS is set here, so a flag wrongly read as on would end in a usage error with status
        // 2. Status 0 and the eight snapshots of a full run show that it was off.
        const ProgramRun run = runWith({}, {{"MOLVEKAN_START_FROM_GPS", off}}, kWorkedExampleKeys);
        EXPECT_EQ(run.exitStatus, 0) << off << ": " << run.standardError;
        EXPECT_EQ(run.snapshotTexts.size(), 8u) << off;
    }
}

}  // namespace
}  // namespace molvekan::testing

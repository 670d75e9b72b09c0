// The program's command line: every setting as an option beside its environment variable (the
// option wins), --help and --version, and the usage errors, each one line with status 2.
#include <gtest/gtest.h>

#include <filesystem>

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
    for (const char* named : {"--display=NAME", "MOLVEKAN_DISPLAY", "--font=FILE", "MOLVEKAN_FONT",
                              "--snapshot=PREFIX", "MOLVEKAN_SNAPSHOT", "--marks=FILE", "MOLVEKAN_MARKS", "--version"})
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
    ::testing::Values(UsageError{{"--colour=red"}, "unknown option --colour"}, UsageError{{"-x"}, "unknown option -x"},
                      UsageError{{"--marks"}, "option --marks needs a value"},
                      UsageError{{"--marks="}, "--marks needs a value"},
                      UsageError{{"--display=tv"}, "--display must be window, terminal or headless, not \"tv\""},
                      UsageError{{"--display", "a\x1b[2Jb"},
                                 "--display must be window, terminal or headless, not \"a\\x1B[2Jb\""},
                      UsageError{{"--help=1"}, "option --help takes no value"},
                      UsageError{{"marks.gpx"}, "unexpected argument \"marks.gpx\""}));

TEST(CommandLineTest, AnOptionWinsOverItsVariable) {
    const ScratchDirectory dir;
    const auto fromOption = dir / "option.gpx";
    const auto fromVariable = dir / "variable.gpx";
    const ProgramRun run = runWith({"--marks", fromOption.string()}, {{"MOLVEKAN_MARKS", fromVariable.string()}},
                                   kWorkedExampleKeys);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_TRUE(std::filesystem::exists(fromOption));
    EXPECT_FALSE(std::filesystem::exists(fromVariable));
}

TEST(CommandLineTest, EachOptionDoesWhatItsVariableDoes) {
    const ScratchDirectory dir;
    const ProgramRun byVariable = runWith({}, {{"MOLVEKAN_MARKS", (dir / "v.gpx").string()}}, kWorkedExampleKeys);
    const ProgramRun byOption =
        runWith({"--display=headless", "--snapshot=" + (dir / "o").string(), "--marks=" + (dir / "o.gpx").string(),
                 "--font=/usr/share/consolefonts/default8x16.psf.gz"},
                {{"MOLVEKAN_DISPLAY", "terminal"}}, kWorkedExampleKeys);
    EXPECT_EQ(byOption.exitStatus, 0) << byOption.standardError;
    EXPECT_EQ(readFile(dir / "o0008.txt"), std::optional<std::string>(byVariable.snapshotTexts.at(7)));
    EXPECT_TRUE(std::filesystem::exists(dir / "o.gpx"));
}

TEST(CommandLineTest, ABadValueInTheEnvironmentIsAStartUpFailure) {
    const ProgramRun run = runWith({}, {{"MOLVEKAN_DISPLAY", "tv"}}, kWorkedExampleKeys);
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(run.standardError, "\nmolvekan: MOLVEKAN_DISPLAY must be window, terminal or headless, not \"tv\"\n");
}

}  // namespace
}  // namespace molvekan::testing

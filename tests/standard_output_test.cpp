// Report text that standard output does not take: a pipe whose reader is gone, a full disk, a
// closed descriptor. The run ends with its own exit status (never killed by SIGPIPE), and standard
// error says once that the report was lost; a run that writes no report says nothing.
#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

namespace molvekan::testing {
namespace {

struct LostReport {
    const char* what;
    StandardOutput output;
    const char* reason;
};

class LostReportTest : public ::testing::TestWithParam<LostReport> {};

std::string lostLine(const char* reason) {
    return std::string("molvekan: the report could not be written to standard output (") + reason + ")\n";
}

TEST_P(LostReportTest, TheRunEndsWithItsOwnStatusAndSaysSoOnce) {
    const RunOptions options{.output = GetParam().output};
    const ProgramRun pastEnd = runProgramWith("54\n0\n", options);
    EXPECT_EQ(pastEnd.exitStatus, 62) << "Input past end of file";
    EXPECT_EQ(pastEnd.standardError, lostLine(GetParam().reason));

    const ProgramRun broken = runProgramWith("54\n0\n10\n0\n0\n1\nj\x03", options);
    EXPECT_EQ(broken.exitStatus, 0) << "a break";
    EXPECT_EQ(broken.standardError, lostLine(GetParam().reason));
}

TEST_P(LostReportTest, ARunWithoutAReportSaysNothing) {
    const ProgramRun run = runProgramWith("54\n0\n10\n0\n0\n1\nj\n\n", {.output = GetParam().output});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostReportTest,
                         ::testing::Values(LostReport{"ReaderGone", StandardOutput::ReaderGone, "Broken pipe"},
                                           LostReport{"FullDisk", StandardOutput::FullDisk, "No space left on device"},
                                           LostReport{"Closed", StandardOutput::Closed, "Bad file descriptor"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace molvekan::testing

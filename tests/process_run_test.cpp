// The child process runner of the end-to-end tests: a child that writes more than a pipe holds
// to either stream, or reads more than a pipe holds before it writes, still runs to its end.
#include "tests/support/process_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/param_name.h"

namespace molvekan::testing {
namespace {

constexpr std::size_t kMoreThanAPipeHolds = 1 << 20;

struct ProcessCase {
    const char* name;
    const char* script;  // run by /bin/sh -c
    std::size_t inputBytes;
    int exitStatus;
    std::size_t outputBytes;
    std::size_t errorBytes;
};

void PrintTo(const ProcessCase& c, std::ostream* out) { *out << c.name; }

class ProcessRunTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessRunTest, RunsToTheEndAndCollectsBothStreams) {
    const ProcessCase& c = GetParam();
    const ProcessResult result = runProcess({"/bin/sh", "-c", c.script}, std::string(c.inputBytes, 'k'), {});
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.standardOutput.size(), c.outputBytes);
    EXPECT_EQ(result.standardError.size(), c.errorBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Children, ProcessRunTest,
    ::testing::Values(ProcessCase{"MuchOnStandardErrorBeforeStandardOutput", "head -c 1048576 /dev/zero >&2; echo done",
                                  0, 0, 5, kMoreThanAPipeHolds},
                      ProcessCase{"MuchInputEchoedWhileItIsRead", "cat", kMoreThanAPipeHolds, 0, kMoreThanAPipeHolds,
                                  0},
                      ProcessCase{"InputNeverRead", "exit 3", kMoreThanAPipeHolds, 3, 0, 0},
                      ProcessCase{"EndedByASignal", "kill -TERM $$", 0, 128 + SIGTERM, 0, 0},
                      ProcessCase{"BothStreamsAtOnce", "head -c 1048576 /dev/zero | tee /dev/stderr", 0, 0,
                                  kMoreThanAPipeHolds, kMoreThanAPipeHolds}),
    ParamName{});

TEST(ProcessRunTest, AProgramThatCannotBeStartedEndsWith127) {
    EXPECT_EQ(runProcess({"/nonexistent/program"}, "", {}).exitStatus, 127);
}

}  // namespace
}  // namespace molvekan::testing

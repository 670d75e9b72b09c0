// Held notices: they wait for the end of the run and are written once, by whichever end comes
// first (the run's own end or a signal handler's); the room for them is bounded and what does not
// fit is dropped in whole lines. The notices are the process's own, written once, so each case runs
// in a child process of its own, whose standard error the test reads.
#include "platform/posix/held_notices.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/posix/write_all.h"
#include "tests/support/param_name.h"
#include "tests/support/pipe_ends.h"

namespace molvekan::testing {
namespace {

// What the body wrote to standard error, run in a child process with the notices as a run starts.
std::string standardErrorOf(const std::function<void()>& body) {
    PipeEnds error;
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        ::dup2(error.writer(), STDERR_FILENO);
        body();
        ::_exit(0);
    }
    error.closeWriter();
    std::string written = readToEnd(error.reader());
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    return written;
}

void say(std::string_view text) { writeAll(STDERR_FILENO, text); }

// As the handler of a signal that ends a run tells what is held.
void tellWhatIsHeld(int) { writeAll(STDERR_FILENO, held_notices::takeHeld()); }

void handleSigusr1ByTelling() {
    struct sigaction action {};
    action.sa_handler = tellWhatIsHeld;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, nullptr);
}

TEST(HeldNoticesTest, WaitForTheEndAndAreWrittenOnce) {
    EXPECT_EQ(standardErrorOf([] {
                  held_notices::hold("molvekan: first\n");
                  held_notices::hold("molvekan: second\n");
                  say("[the picture]");
                  held_notices::writeHeld();
                  held_notices::writeHeld();
                  say(held_notices::takeHeld());
              }),
              "[the picture]molvekan: first\nmolvekan: second\n");
}

TEST(HeldNoticesTest, NothingHeldWritesNothing) {
    EXPECT_EQ(standardErrorOf([] { held_notices::writeHeld(); }), "");
}

struct EndsCase {
    const char* name;
    std::function<void()> ends;
};

class HeldNoticesEndsTest : public ::testing::TestWithParam<EndsCase> {};

TEST_P(HeldNoticesEndsTest, WhicheverEndComesFirstWritesThem) {
    EXPECT_EQ(standardErrorOf([] {
                  handleSigusr1ByTelling();
                  held_notices::hold("molvekan: held\n");
                  GetParam().ends();
              }),
              "molvekan: held\n");
}

INSTANTIATE_TEST_SUITE_P(Orders, HeldNoticesEndsTest,
                         ::testing::Values(EndsCase{"SignalFirst",
                                                    [] {
                                                        ::raise(SIGUSR1);
                                                        held_notices::writeHeld();
                                                    }},
                                           EndsCase{"RunsEndFirst",
                                                    [] {
                                                        held_notices::writeHeld();
                                                        ::raise(SIGUSR1);
                                                    }}),
                         ParamName{});

std::string numberedLine(int number) { return "molvekan: notice " + std::to_string(number) + " of many\n"; }

TEST(HeldNoticesTest, TheRoomIsBoundedAndWhatDoesNotFitIsDroppedInWholeLines) {
    constexpr int kLines = 2000;  // about 50 KiB
    const std::string written = standardErrorOf([] {
        for (int line = 0; line < kLines; ++line) held_notices::hold(numberedLine(line));
        held_notices::writeHeld();
    });
    std::string expected;
    int kept = 0;
    while (kept < kLines && expected.size() < written.size()) expected += numberedLine(kept++);
    EXPECT_EQ(written, expected) << "the first lines, each whole";
    EXPECT_LT(kept, kLines);
    EXPECT_GE(written.size(), 4096u) << "a few KiB";
}

TEST(HeldNoticesTest, ALineLongerThanTheRoomIsDroppedWhole) {
    EXPECT_EQ(standardErrorOf([] {
                  held_notices::hold("molvekan: short\n");
                  held_notices::hold(std::string(100000, 'x') + "\n");
                  held_notices::writeHeld();
              }),
              "molvekan: short\n");
}

}  // namespace
}  // namespace molvekan::testing

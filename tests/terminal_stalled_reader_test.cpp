// The built program on a terminal whose reader has stalled (a frozen pane, a connection that no
// longer carries anything): a pseudo-terminal whose other end the test stops reading. Resizes make
// the program draw the whole picture again and again until its writes wait. SIGTERM must still end
// the run, by that signal, within a second, while the reader never drains again: the restore's
// time limit is reached, and the terminal has the settings it had before the run, which it takes
// whatever its reader does (the bytes that put the screen back wait in the full terminal as far as
// they fit). Each run prints how long the end took.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/eventually.h"
#include "tests/support/program_runner.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scratch_directory.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: the machine running the tests may be busy. A run that waits for its reader never ends.
constexpr auto kDeadline = 15s;
// An ending signal puts the terminal back within a short time limit and then ends the run anyway;
// the limit is well under this, which leaves room for a busy machine.
constexpr auto kMostForTheEnd = 1s;

// The process waits inside a write: the system call it is in, as /proc shows it.
bool waitsInAWrite(pid_t pid) {
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    return call >> number && number == SYS_write;
}

// The program with the terminal as its controlling terminal and its three standard streams.
pid_t startOn(const PseudoTerminal& terminal, const std::filesystem::path& snapshots) {
    std::vector<std::string> environment = environmentWith(
        {{"MOLVEKAN_DISPLAY", "terminal"}, {"COLORTERM", "truecolor"}, {"MOLVEKAN_SNAPSHOT", snapshots.string()}});
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = MOLVEKAN_BINARY;
    char* argv[] = {program.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::ioctl(terminal.terminal(), TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd) ::dup2(terminal.terminal(), fd);
        ::signal(SIGPIPE, SIG_DFL);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    return pid;
}

TEST(TerminalStalledReaderTest, SigtermEndsTheRunWithinASecondWhileTheReaderStallsWithTheSettingsBack) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("run " + std::to_string(round));
        const PseudoTerminal terminal;
        termios before{};
        ASSERT_EQ(::tcgetattr(terminal.terminal(), &before), 0);
        const ScratchDirectory dir;
        const pid_t pid = startOn(terminal, dir / "s");
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(eventually(
            [&] {
                terminal.drain();
                return std::filesystem::exists(dir / "s0001.txt");
            },
            kDeadline))
            << "the first prompt";

        // The reader stalls; every resize asks for the whole picture, until the terminal takes no
        // more and the program waits in its write (twice in a row, some time apart).
        bool stalled = false;
        for (int resize = 0; resize < 2000 && !stalled; ++resize) {
            terminal.resize(resize % 2 == 0 ? 100 : 80, resize % 2 == 0 ? 40 : 30);
            std::this_thread::sleep_for(5ms);
            stalled = waitsInAWrite(pid) && (std::this_thread::sleep_for(50ms), waitsInAWrite(pid));
        }
        ASSERT_TRUE(stalled) << "the program's writes wait for the reader";

        const auto sent = Clock::now();
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        int status = 0;
        const bool ended = eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, kDeadline);
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ASSERT_TRUE(ended) << "the run waited for its reader";
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
        std::printf("run %d ended %lld ms after SIGTERM\n", round, static_cast<long long>(took.count()));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
        EXPECT_LT(took, kMostForTheEnd) << "the end waited for the reader past its time limit";

        termios after{};
        ASSERT_EQ(::tcgetattr(terminal.terminal(), &after), 0);
        EXPECT_TRUE(sameSettings(after, before));
    }
}

}  // namespace
}  // namespace molvekan::testing

/*
 * Starts an Xvfb server and the programs under test as child processes, tied to the life of the
 * test process. The server picks its display number and reports it through a pipe; the display
 * name is set only once that number has arrived. Commands for the display go through a shell,
 * while ChildProcess executes its program directly and keeps its standard error in a scratch file.
 * Both destructors end and reap a child that is still running.
 */
#include "tests/support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/eventually.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kServerStartLimit = 20s;

// The line Xvfb writes to its -displayfd once it accepts clients: the display number.
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Waiting in steps of 100 ms keeps the deadline in force while the server stays silent.
        if (::poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        // End of file means the server ended before giving a whole number; the parent has already
        // closed its own writing end.
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In a child before exec: it gets the signal when the test process that started it ends, so
// that a test that dies (a crash, a sanitizer's report) leaves no server or program running.
void endWithTheTest(pid_t test, int signal) {
    ::prctl(PR_SET_PDEATHSIG, signal);
    // If the test ended before prctl took effect, no signal will come; the changed parent shows
    // it.
    if (::getppid() != test) ::_exit(127);
}

}  // namespace

XServer::XServer(int width, int height) {
    int ready[2];
    // Close-on-exec keeps the original pipe ends out of the server, while the copy dup2 makes at
    // descriptor 3 lacks that flag and survives exec.
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t test = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        endWithTheTest(test, SIGTERM);
        ::dup2(ready[1], 3);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // -noreset: without it the server starts afresh whenever its last client leaves, forgets
        // the keyboard settings, and refuses the clients that come meanwhile.
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                 nullptr);
        ::_exit(127);
    }
    ::close(ready[1]);
    const std::string number = pid_ > 0 ? readDisplayNumber(ready[0]) : std::string();
    ::close(ready[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    run("xset r off");
}

XServer::~XServer() { kill(); }

void XServer::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    // Once reaped, the pid may go to another process, so a second call, such as the destructor's,
    // must not signal it.
    pid_ = -1;
}

std::string XServer::run(const std::string& command, int* status) const {
    std::string out;
    FILE* pipe = ::popen(("DISPLAY=" + display_ + " " + command).c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    // This is a wait status, not an exit code: a command that exits with 1 gives 256.
    const int result = ::pclose(pipe);
    if (status != nullptr) *status = result;
    return out;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                           int standardInput) {
    // The strings and pointer lists are built before the fork, so the child needs no allocation
    // before exec.
    const std::string errorFile = (scratch_ / "stderr").string();
    std::vector<std::string> arguments = argv;
    std::vector<std::string> settings = environmentWith(environment);
    std::vector<char*> argp = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(settings);
    const pid_t test = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        endWithTheTest(test, SIGKILL);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(standardInput >= 0 ? standardInput : null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(error, STDERR_FILENO);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> ChildProcess::waitForEnd(std::chrono::milliseconds limit) {
    // A child can be reaped only once, so its status is kept and later calls return it at once.
    if (status_ || pid_ <= 0) return status_;
    eventually(
        [&] {
            int status = 0;
            // With WNOHANG, waitpid returns 0 while the child still runs, and the polling goes on
            // until the limit.
            if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = status;
            return true;
        },
        limit);
    return status_;
}

std::string ChildProcess::standardError() const { return readFile(scratch_ / "stderr").value_or(""); }

}  // namespace molvekan::testing

// A private X server for tests of the window display: Xvfb on a display number it picks itself
// (-displayfd, so that tests can run side by side), one 24-bit screen, key repeat off. X tools run
// against it through run(). The server is stopped and waited for when the object goes, and ends
// with the test process if that dies first.
// Also: a program started in the background, for runs that must be watched while they go on.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace molvekan::testing {

class XServer {
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    // Runs a shell command with DISPLAY set to this server; its standard output, and its exit
    // status in *status when asked for.
    std::string run(const std::string& command, int* status = nullptr) const;
    // Ends the server now: its clients lose their connection.
    void kill();

private:
    pid_t pid_ = -1;
    std::string display_;  // ":N" once the server is up
};

// A child process with the environment of the test plus `environment`, standard input from
// `standardInput` (-1: /dev/null), standard output and error into files of their own. Killed and
// reaped when the object goes, if it still runs; killed too if the test process dies.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                 int standardInput = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The wait status (as waitpid gives it) once the process has ended within the time.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit);
    std::string standardError() const;

private:
    ScratchDirectory scratch_;  // holds the standard error file
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace molvekan::testing

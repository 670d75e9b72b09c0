/*
 * Runs socat as a child process that links two pseudo-terminals, and later stops and reaps it.
 */
#include "tests/support/serial_pair.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/eventually.h"

namespace molvekan::testing {

SerialPair::SerialPair(const ScratchDirectory& dir) : line_(dir / "line"), far_(dir / "far") {
    pid_ = ::fork();
    if (pid_ == 0) {
        const std::string a = "pty,raw,echo=0,link=" + line_.string();
        const std::string b = "pty,raw,echo=0,link=" + far_.string();
        ::execlp("socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The parent waits here because socat makes the links itself, some time after the fork.
    eventually([&] { return std::filesystem::exists(line_) && std::filesystem::exists(far_); });
}

void SerialPair::end() {
    // Covers a second call, as from the destructor after an early end, and a failed fork: kill
    // with -1 would signal every process it may.
    if (pid_ < 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace molvekan::testing

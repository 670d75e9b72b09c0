/*
 * Plays the terminal program and its user on the controller end, while the code under test gets
 * the terminal end. The controller does not block, so a read may find nothing although bytes are
 * on their way: written therefore tries again until enough has come, whereas drain takes what is
 * there and returns.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "tests/support/descriptor_end.h"
#include "tests/support/eventually.h"

namespace molvekan::testing {

PseudoTerminal::PseudoTerminal(unsigned short columns, unsigned short rows) {
    // The rows come first in winsize, the reverse of the parameters' order.
    winsize size{rows, columns, 0, 0};
    if (::openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    ::fcntl(controller_, F_SETFL, ::fcntl(controller_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    closeTerminal();
    closeController();
}

void PseudoTerminal::closeTerminal() { closeEnd(terminal_); }

void PseudoTerminal::closeController() { closeEnd(controller_); }

void PseudoTerminal::type(std::string_view bytes) const {
    // A short write fails the test as an error does. The assertion returns from this method only,
    // so the calling test goes on.
    ASSERT_EQ(::write(controller_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string PseudoTerminal::written(std::size_t expected) const {
    std::string out;
    eventually([&] {
        readInto(out, 0);
        return out.size() >= expected;
    });
    // The 50 ms start again after each read: output that comes every 30 ms is followed until it
    // pauses.
    readInto(out, 50);
    return out;
}

std::size_t PseudoTerminal::drain() const {
    std::size_t total = 0;
    char buffer[65536];
    // With nothing left, the non-blocking read returns -1, which ends the loop as any other error
    // does.
    for (ssize_t got; (got = ::read(controller_, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(got);
    return total;
}

void PseudoTerminal::resize(unsigned short columns, unsigned short rows) const {
    const winsize size{rows, columns, 0, 0};
    ::ioctl(controller_, TIOCSWINSZ, &size);
}

termios PseudoTerminal::settings() const {
    termios t{};
    ::tcgetattr(terminal_, &t);
    return t;
}

void PseudoTerminal::readInto(std::string& out, int waitMs) const {
    char buffer[4096];
    pollfd p{controller_, POLLIN, 0};
    // A hang-up wakes poll as well; without POLLIN there is nothing to read and the loop ends.
    while (::poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN) != 0) {
        const ssize_t got = ::read(controller_, buffer, sizeof buffer);
        if (got <= 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

bool sameSettings(const termios& a, const termios& b) {
    // Field by field, because termios has no comparison of its own; the line speeds are not
    // compared.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace molvekan::testing

/*
 * Switches a terminal between its own settings and the picture's raw ones, and lets signals wake a
 * poll through a pipe. The constructor saves the settings and makes the pipe; enter() hands both
 * to showPicture with a raw copy, and leave() undoes that once.
 */
#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

termios rawSettings(const termios& from, bool keepSignals) {
    termios raw = from;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN | ISIG);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A blocking read returns as soon as one byte is there, with no timer in the terminal.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Ctrl-C and Ctrl-\ raise their signals; the output that puts the terminal back is not flushed by them.
    if (keepSignals) raw.c_lflag |= ISIG | NOFLSH;
    return raw;
}

// Reads errno, so call it straight after the failed call.
std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::string scrollOutBytes(int rows) {
    // With 25 rows, the cursor goes to row 25 and each of 25 line feeds scrolls one row out.
    std::string bytes = "\x1b[0m\x1b[" + std::to_string(rows) + ";1H";
    bytes.append(static_cast<std::size_t>(rows), '\n');
    return bytes + "\x1b[H";
}

TerminalMode::TerminalMode(int fd, bool keepSignals) : fd_(fd), keepSignals_(keepSignals) {
    if (::tcgetattr(fd_, &saved_) != 0) throw TerminalUnavailable(failure("cannot read the terminal's settings"));
    // Setting them unchanged proves that they can be set, before anything on the screen changes.
    if (::tcsetattr(fd_, TCSANOW, &saved_) != 0)
        throw TerminalUnavailable(failure("cannot set the terminal's settings"));
    if (::pipe2(noticePipe_.data(), O_NONBLOCK | O_CLOEXEC) != 0)
        throw TerminalUnavailable(failure("cannot make a pipe"));
}

TerminalMode::~TerminalMode() {
    // Leaves first, because showPicture was given the pipe's write end.
    leave();
    for (const int end : noticePipe_) ::close(end);
}

void TerminalMode::clearStartupScreen(int rows) { writeAll(fd_, scrollOutBytes(rows)); }

bool TerminalMode::enter() {
    if (entered_) return true;
    entered_ = showPicture(TerminalSettings{fd_, saved_, rawSettings(saved_, keepSignals_), noticePipe_[1]});
    return entered_;
}

void TerminalMode::leave() {
    if (!entered_) return;
    endPicture();
    entered_ = false;
}

bool TerminalMode::showing() const { return entered_ && pictureShowing(); }

SignalNotices TerminalMode::takeNotices() {
    char drained[64];
    // The non-blocking read ends the loop once the pipe is empty. Draining comes before taking, or
    // the wake-up of a notice arriving in between could be lost.
    while (::read(noticePipe_[0], drained, sizeof drained) > 0) {
    }
    return takeSignalNotices();
}

}  // namespace molvekan

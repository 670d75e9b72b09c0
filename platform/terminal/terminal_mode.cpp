#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "platform/native/write_all.h"

namespace molvekan {
namespace {

constexpr std::string_view kClearStartupScreen = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kEnterBytes = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// Written by the normal way back and by the signal handlers alike; being a constant, it is ready
// long before any signal can come.
constexpr std::string_view kLeaveBytes = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

// Room for the handlers to run on when the fault is the stack itself running out.
constexpr std::size_t kSignalStackBytes = 64 * 1024;

// The one piece of process-wide mutable state of the terminal display. A signal handler cannot
// reach the TerminalMode object, so an entered mode publishes here, before it installs any handler,
// all that the handlers need: the terminal, its settings from start, what each signal did before,
// the resize pipe's writing end, and a stack to run on. Only one mode is entered at a time;
// `armed` says whether one is.
struct SignalShelter {
    volatile std::sig_atomic_t armed = 0;
    int terminalFd = -1;
    termios saved{};
    std::array<struct sigaction, TerminalMode::kEndingSignals.size()> previous{};
    int resizeWriteFd = -1;
    alignas(16) std::array<char, kSignalStackBytes> stack{};
};
SignalShelter shelter;

// Async-signal-safe only: the prepared bytes, the saved settings, then the signal again with what
// it did before (the default action, or a handler such as a sanitizer's), not blocked thanks to
// SA_NODEFER, so that the parent sees the real cause.
void onEndingSignal(int signal) {
    if (shelter.armed != 0) {
        writeAll(shelter.terminalFd, kLeaveBytes);
        ::tcsetattr(shelter.terminalFd, TCSANOW, &shelter.saved);
    }
    for (std::size_t i = 0; i < TerminalMode::kEndingSignals.size(); ++i) {
        if (TerminalMode::kEndingSignals[i] == signal) ::sigaction(signal, &shelter.previous[i], nullptr);
    }
    ::raise(signal);
}

void onResize(int) {
    const int savedErrno = errno;
    const char notice = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(shelter.resizeWriteFd, &notice, 1);  // a full pipe says enough
    errno = savedErrno;
}

termios rawSettings(const termios& from, bool keepSignals) {
    termios raw = from;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN | ISIG);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (keepSignals) {
        raw.c_lflag |= ISIG;
        // A stopped program would leave the terminal raw under the shell; Ctrl-Z does nothing here.
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    }
    return raw;
}

}  // namespace

TerminalMode::TerminalMode(int fd, bool keepSignals) : fd_(fd), keepSignals_(keepSignals) {
    settingsKnown_ = ::tcgetattr(fd_, &saved_) == 0;
    if (::pipe2(resizePipe_.data(), O_NONBLOCK | O_CLOEXEC) != 0) resizePipe_ = {-1, -1};
}

TerminalMode::~TerminalMode() {
    leave();
    for (const int end : resizePipe_) {
        if (end >= 0) ::close(end);
    }
}

void TerminalMode::clearStartupScreen() { writeAll(fd_, kClearStartupScreen); }

bool TerminalMode::enter() {
    if (entered_) return true;
    if (!settingsKnown_) return false;
    shelter.terminalFd = fd_;
    shelter.saved = saved_;
    shelter.resizeWriteFd = resizePipe_[1];
    shelter.armed = 1;
    installHandlers();
    const termios raw = rawSettings(saved_, keepSignals_);
    if (::tcsetattr(fd_, TCSANOW, &raw) != 0) {
        shelter.armed = 0;
        removeHandlers();
        return false;
    }
    writeAll(fd_, kEnterBytes);
    entered_ = true;
    return true;
}

void TerminalMode::leave() {
    if (!entered_) return;
    writeAll(fd_, kLeaveBytes);
    ::tcsetattr(fd_, TCSADRAIN, &saved_);
    // Disarmed only now: a signal during the way back still finds the terminal to put back.
    shelter.armed = 0;
    removeHandlers();
    entered_ = false;
}

bool TerminalMode::takeResize() {
    if (resizePipe_[0] < 0) return false;
    bool resized = false;
    char drained[64];
    while (::read(resizePipe_[0], drained, sizeof drained) > 0) resized = true;
    return resized;
}

void TerminalMode::installHandlers() {
    stack_t stack{};
    stack.ss_sp = shelter.stack.data();
    stack.ss_size = shelter.stack.size();
    ::sigaltstack(&stack, &previousStack_);

    struct sigaction ending {};
    ending.sa_handler = onEndingSignal;
    ending.sa_flags = SA_NODEFER | SA_ONSTACK;
    sigemptyset(&ending.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction& previous = shelter.previous[i];
        ::sigaction(kEndingSignals[i], nullptr, &previous);
        // A signal the program was started to ignore (nohup, a background job) stays ignored.
        if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(kEndingSignals[i], &ending, nullptr);
    }

    struct sigaction resize {};
    resize.sa_handler = onResize;
    resize.sa_flags = SA_RESTART;
    sigemptyset(&resize.sa_mask);
    ::sigaction(SIGWINCH, &resize, &previousResizeAction_);
}

void TerminalMode::removeHandlers() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &shelter.previous[i], nullptr);
    }
    ::sigaction(SIGWINCH, &previousResizeAction_, nullptr);
    ::sigaltstack(&previousStack_, nullptr);
}

}  // namespace molvekan

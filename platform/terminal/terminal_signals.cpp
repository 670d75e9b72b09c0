#include "platform/terminal/terminal_signals.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string_view>

#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

constexpr std::string_view kEnterBytes = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// The same bytes on every way out: the normal end, an ending signal, a stop. The scroll region is
// reset first, as a signal may have cut a frame short while it was narrowed.
constexpr std::string_view kLeaveBytes = "\x1b[r\x1b[0m\x1b[0 q\x1b]112\x1b\\\x1b[?25h\x1b[?7h\x1b[?1049l";

// The signals that the terminal's own keys raise (Ctrl-C, Ctrl-\, Ctrl-Z under ISIG).
constexpr std::array kKeyboardSignals{SIGINT, SIGQUIT, SIGTSTP};

// Room for the handlers to run on when the fault is the stack itself running out.
constexpr std::size_t kSignalStackBytes = 64 * 1024;

// A signal handler cannot reach the TerminalMode object, so an armed terminal publishes here, before
// any handler is installed, all that the handlers need. Only one terminal is armed at a time.
struct SignalShelter {
    volatile std::sig_atomic_t armed = 0;
    volatile std::sig_atomic_t wanted = 0;  // the run wants the picture shown: between show and end
    volatile std::sig_atomic_t raw = 0;     // the terminal is set for the picture right now
    TerminalSettings settings;
    std::array<struct sigaction, NSIG> previous{};  // by signal number
    std::array<bool, NSIG> installed{};
    sigset_t handled{};  // every signal handled here; all of them are blocked while a handler runs
    stack_t previousStack{};
    alignas(16) std::array<char, kSignalStackBytes> stack{};
};
SignalShelter shelter;

// The terminal as the program found it: the leaving bytes, the settings from start once the
// terminal has taken those bytes (a Ctrl-C typed under the old settings would flush them away
// unsent), and the keys typed so far dropped, so that none of them reaches the shell. Written
// once: `raw` says whether there is anything to put back, and no handler interrupts another or
// the main code's call.
void putBack() {
    if (shelter.raw == 0) return;
    shelter.raw = 0;
    const TerminalSettings& s = shelter.settings;
    writeAll(s.fd, kLeaveBytes);
    ::tcsetattr(s.fd, TCSADRAIN, &s.saved);
    ::tcflush(s.fd, TCIFLUSH);
}

void notify(char notice) {
    [[maybe_unused]] const ssize_t ignored = ::write(shelter.settings.noticeFd, &notice, 1);  // a full pipe says enough
}

bool inForeground() { return ::tcgetpgrp(shelter.settings.fd) == ::getpgrp(); }

// After a continue: the picture's settings and bytes again, and a notice for a full redraw. In the
// background the terminal is the shell's: the picture waits for the continue that brings it forward.
void resume() {
    if (shelter.wanted == 0 || !inForeground()) return;
    shelter.raw = 1;
    const TerminalSettings& s = shelter.settings;
    ::tcsetattr(s.fd, TCSANOW, &s.raw);
    writeAll(s.fd, kEnterBytes);
    notify(kContinueNotice);
}

void unblock(int signal) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// The signal again, with what it did before the handlers were armed (the default action, or a
// handler such as a sanitizer's), so that the parent sees the real cause. It is blocked while the
// handler runs; unblocking it delivers it at once.
void onEndingSignal(int signal) {
    putBack();
    ::sigaction(signal, &shelter.previous[static_cast<std::size_t>(signal)], nullptr);
    ::raise(signal);
    unblock(signal);
}

void onStopSignal(int signal) {
    const int savedErrno = errno;
    putBack();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction mine {};
    ::sigaction(signal, &stop, &mine);
    ::raise(signal);
    unblock(signal);  // stopped here until continued
    ::sigaction(signal, &mine, nullptr);
    // A process group without a shell to continue it is not stopped at all (its stop signals are
    // dropped), and no continue follows: the picture comes back at once.
    sigset_t pending;
    if (::sigpending(&pending) != 0 || sigismember(&pending, SIGCONT) == 0) resume();
    errno = savedErrno;
}

void onContinue(int) {
    const int savedErrno = errno;
    resume();
    errno = savedErrno;
}

void onResize(int) {
    const int savedErrno = errno;
    notify(kResizeNotice);
    errno = savedErrno;
}

bool ignoredFromStart(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

void install(int signal, void (*handler)(int), bool keepIgnored) {
    const auto i = static_cast<std::size_t>(signal);
    ::sigaction(signal, nullptr, &shelter.previous[i]);
    // A signal the program was started to ignore (nohup, a background job) stays ignored.
    if (keepIgnored && ignoredFromStart(shelter.previous[i])) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = shelter.handled;
    action.sa_flags = SA_ONSTACK | SA_RESTART;
    ::sigaction(signal, &action, nullptr);
    shelter.installed[i] = true;
}

void installHandlers() {
    sigemptyset(&shelter.handled);
    for (const int signal : endingSignals()) sigaddset(&shelter.handled, signal);
    for (const int signal : kStopSignals) sigaddset(&shelter.handled, signal);
    sigaddset(&shelter.handled, SIGCONT);
    sigaddset(&shelter.handled, SIGWINCH);

    stack_t stack{};
    stack.ss_sp = shelter.stack.data();
    stack.ss_size = shelter.stack.size();
    ::sigaltstack(&stack, &shelter.previousStack);

    for (const int signal : endingSignals()) install(signal, onEndingSignal, true);
    for (const int signal : kStopSignals) install(signal, onStopSignal, true);
    install(SIGCONT, onContinue, false);
    install(SIGWINCH, onResize, false);
}

void removeHandlers() {
    for (std::size_t signal = 0; signal < shelter.installed.size(); ++signal) {
        if (!shelter.installed[signal]) continue;
        ::sigaction(static_cast<int>(signal), &shelter.previous[signal], nullptr);
        shelter.installed[signal] = false;
    }
    ::sigaltstack(&shelter.previousStack, nullptr);
}

class BlockedSignals {
public:
    BlockedSignals() { ::sigprocmask(SIG_BLOCK, &shelter.handled, &before_); }
    ~BlockedSignals() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;
    sigset_t& before() { return before_; }

private:
    sigset_t before_{};
};

}  // namespace

std::string_view pictureEnterBytes() { return kEnterBytes; }
std::string_view pictureLeaveBytes() { return kLeaveBytes; }

const std::vector<int>& endingSignals() {
    static const std::vector<int> signals = [] {
        std::vector<int> list{
            SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
            SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
            SIGSTKFLT,
#endif
#ifdef SIGPWR
            SIGPWR,
#endif
        };
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) list.push_back(signal);
        return list;
    }();
    return signals;
}

bool showPicture(const TerminalSettings& settings) {
    if (shelter.armed != 0) throw std::logic_error("a terminal is already set for the picture; only one can be");
    shelter.settings = settings;
    installHandlers();
    shelter.armed = 1;
    shelter.wanted = 1;
    // Marked before the change: a signal from here on finds a terminal to put back.
    shelter.raw = 1;
    int set = 0;
    do {
        set = ::tcsetattr(settings.fd, TCSANOW, &settings.raw);
    } while (set != 0 && errno == EINTR);
    if (set != 0) {
        BlockedSignals blocked;
        shelter.raw = 0;
        shelter.wanted = 0;
        removeHandlers();
        shelter.armed = 0;
        return false;
    }
    writeAll(settings.fd, kEnterBytes);
    return true;
}

void endPicture() {
    if (shelter.armed == 0) return;
    BlockedSignals blocked;
    shelter.wanted = 0;
    putBack();
    // Disarmed only now: a signal during the way back still found the terminal to put back.
    removeHandlers();
    shelter.armed = 0;
    for (const int signal : kKeyboardSignals) sigaddset(&blocked.before(), signal);
}

bool pictureShowing() { return shelter.raw != 0; }

}  // namespace molvekan

#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string_view>

#include "platform/posix/blocked_signals.h"
#include "platform/posix/deadline.h"
#include "platform/posix/held_notices.h"
#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

constexpr std::string_view kEnterBytes = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// The same bytes on every way out: the normal end, an ending signal, a stop. The scroll region is
// reset first, as a signal may have cut a frame short while it was narrowed.
constexpr std::string_view kLeaveBytes = "\x1b[r\x1b[0m\x1b[0 q\x1b]112\x1b\\\x1b[?25h\x1b[?7h\x1b[?1049l";

// All that an ending signal's handler may spend on the terminal and the notices before the
// process ends anyway: a reader that has stalled (a frozen pane, a lost connection) never takes them.
constexpr int kEndingSignalBudgetMs = 200;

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
    std::atomic<int> stopSignal{0};         // noted by the stop handler, carried out by the loop
    std::atomic<bool> continued{false};
    std::atomic<bool> resized{false};
    TerminalSettings settings;
    bool noticesToTerminal = false;                 // standard error is this terminal
    std::array<struct sigaction, NSIG> previous{};  // by signal number
    std::array<bool, NSIG> installed{};
    sigset_t handled{};  // every signal handled here; all of them are blocked while a handler runs
    stack_t previousStack{};
};
SignalShelter shelter;
// Apart from the shelter, whose start values are not all zero and so lie in the program's file:
// zero-filled, the stack costs no memory until a handler runs on it.
alignas(16) std::array<char, kSignalStackBytes> signalStack;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free, "the handlers set them");

bool inForeground() { return ::tcgetpgrp(shelter.settings.fd) == ::getpgrp(); }

void notify(char notice) {
    [[maybe_unused]] const ssize_t ignored = ::write(shelter.settings.noticeFd, &notice, 1);  // a full pipe says enough
}

// Standard error is the terminal itself: the notices then go out the terminal's own way.
bool standardErrorIsTerminal(int fd) {
    struct stat terminal {};
    struct stat error {};
    return ::fstat(fd, &terminal) == 0 && ::fstat(STDERR_FILENO, &error) == 0 && S_ISCHR(error.st_mode) &&
           error.st_rdev == terminal.st_rdev;
}

// The settings from start and the keys typed so far dropped; called with every handled signal
// blocked (or from a handler, which runs so), so that a handler finds the terminal either still
// to put back or put back.
void restoreSettings() {
    if (shelter.raw == 0) return;
    ::tcsetattr(shelter.settings.fd, TCSANOW, &shelter.settings.saved);
    ::tcflush(shelter.settings.fd, TCIFLUSH);
    shelter.raw = 0;
}

// In an ending signal's handler: the terminal as the program found it, and the notices held for
// standard error, all within the budget. Neither write may wait for a reader that does not read:
// the terminal's descriptor (the program's own, opened for it) is made non-blocking, and another
// standard error gets one write once it can take bytes.
void putBackAndTellBeforeTheEnd() {
    const Deadline deadline(kEndingSignalBudgetMs);
    const int fd = shelter.settings.fd;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (shelter.raw != 0) writeAllBefore(fd, kLeaveBytes, deadline);
    restoreSettings();
    const std::string_view notices = held_notices::takeHeld();
    if (notices.empty()) return;
    if (shelter.noticesToTerminal) {
        writeAllBefore(fd, notices, deadline);
        return;
    }
    pollfd error{STDERR_FILENO, POLLOUT, 0};
    if (::poll(&error, 1, deadline.left()) > 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, notices.data(), notices.size());
    }
}

// The signal again, with what it did before the handlers were armed (the default action, or a
// handler such as a sanitizer's), so that the parent sees the real cause. The handler only
// raises it: blocked while the handler runs, it is delivered as the handler returns.
void onEndingSignal(int signal) {
    putBackAndTellBeforeTheEnd();
    ::sigaction(signal, &shelter.previous[static_cast<std::size_t>(signal)], nullptr);
    ::raise(signal);
}

// A stop outdoes a continue noted before it: the run stops, and the continue that ends the stop
// draws the picture again.
void onStopSignal(int signal) {
    const int savedErrno = errno;
    shelter.continued.store(false);
    shelter.stopSignal.store(signal);
    notify('S');
    errno = savedErrno;
}

// A continue outdoes a stop asked for before it, as it does for the stop signals themselves.
void onContinue(int) {
    const int savedErrno = errno;
    shelter.stopSignal.store(0);
    shelter.continued.store(true);
    notify('C');
    errno = savedErrno;
}

void onResize(int) {
    const int savedErrno = errno;
    shelter.resized.store(true);
    notify('R');
    errno = savedErrno;
}

bool ignoredFromStart(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

void install(int signal, void (*handler)(int), bool keepIgnored, int flags) {
    const auto i = static_cast<std::size_t>(signal);
    ::sigaction(signal, nullptr, &shelter.previous[i]);
    // A signal the program was started to ignore (nohup, a background job) stays ignored.
    if (keepIgnored && ignoredFromStart(shelter.previous[i])) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = shelter.handled;
    action.sa_flags = SA_ONSTACK | flags;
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
    stack.ss_sp = signalStack.data();
    stack.ss_size = signalStack.size();
    ::sigaltstack(&stack, &shelter.previousStack);

    for (const int signal : endingSignals()) install(signal, onEndingSignal, true, 0);
    // Not restarted: a read of the terminal from the background, which raises SIGTTIN, returns to
    // the loop, which then stops the process, instead of being tried again at once.
    for (const int signal : kStopSignals) install(signal, onStopSignal, true, 0);
    install(SIGCONT, onContinue, false, SA_RESTART);
    install(SIGWINCH, onResize, false, SA_RESTART);
}

void removeHandlers() {
    for (std::size_t signal = 0; signal < shelter.installed.size(); ++signal) {
        if (!shelter.installed[signal]) continue;
        ::sigaction(static_cast<int>(signal), &shelter.previous[signal], nullptr);
        shelter.installed[signal] = false;
    }
    ::sigaltstack(&shelter.previousStack, nullptr);
}

// SIGTTOU and SIGTTIN, blocked while the loop gives the terminal back: the terminal then takes the
// bytes and the settings even from a process in the background.
sigset_t backgroundSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTTOU);
    sigaddset(&signals, SIGTTIN);
    return signals;
}

// The leaving bytes, from the loop, drained to the terminal before the settings from start come
// back (a Ctrl-C typed under those would flush them away unsent). This may wait for the reader;
// an ending signal still comes through meanwhile and puts the terminal back its own way.
void writeLeavingBytes() {
    if (shelter.raw == 0) return;
    const BlockedSignals background(backgroundSignals());
    const int fd = shelter.settings.fd;
    writeAll(fd, kLeaveBytes);
    while (::tcdrain(fd) != 0 && errno == EINTR) {
    }
}

// The signal's own action (a stop) from now on; what it had before is returned, to be put back.
struct sigaction takeDefaultAction(int signal) {
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction mine {};
    ::sigaction(signal, &stop, &mine);
    return mine;
}

// Continued while another process group has the terminal: a continue sent from outside reached the
// stopped job, and the shell, which saw the job go on, takes it for one running in the background,
// so that its `fg` hands over the terminal and sends no continue. The process group stops again as
// the system stops a reader of the terminal in the background (SIGTTIN): the shell then sees the
// job stopped, and its `fg` continues it. True once continued; false where the stop does not
// happen (SIGTTIN ignored from start, a process group without a shell).
bool stopInBackground() {
    if (!shelter.installed[SIGTTIN]) return false;
    struct sigaction mine {};
    {
        const BlockedSignals blocked(shelter.handled);
        if (inForeground()) return true;  // `fg` came meanwhile
        shelter.continued.store(false);
        mine = takeDefaultAction(SIGTTIN);
        ::kill(0, SIGTTIN);
    }  // stopped here until continued
    const BlockedSignals blocked(shelter.handled);
    ::sigaction(SIGTTIN, &mine, nullptr);
    return shelter.continued.exchange(false);
}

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
    shelter.noticesToTerminal = standardErrorIsTerminal(settings.fd);
    shelter.stopSignal.store(0);
    shelter.continued.store(false);
    shelter.resized.store(false);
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
        const BlockedSignals blocked(shelter.handled);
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
    shelter.wanted = 0;
    writeLeavingBytes();
    BlockedSignals blocked(shelter.handled);
    restoreSettings();
    // Disarmed only now: a signal during the way back still found the terminal to put back.
    removeHandlers();
    shelter.armed = 0;
    for (const int signal : kKeyboardSignals) sigaddset(&blocked.before(), signal);
}

bool pictureShowing() { return shelter.raw != 0; }

// The continue is taken before the stop: a stop taken then was asked for after every continue
// taken with it, and a continue that comes between the two clears the stop before it is taken.
SignalNotices takeSignalNotices() {
    SignalNotices notices;
    notices.continued = shelter.continued.exchange(false);
    notices.stopSignal = shelter.stopSignal.exchange(0);
    notices.resized = shelter.resized.exchange(false);
    return notices;
}

bool stopAsked() { return shelter.stopSignal.load() != 0; }

// The stop is raised while the stop and continue signals are held back, and takes effect when
// they are let through: a stop sent from outside meanwhile joins it (one stop, not a second one
// once continued), and a continue meanwhile drops it, as a continue that came after the stop was
// taken does.
void stopProcess(int signal) {
    writeLeavingBytes();
    struct sigaction mine {};
    {
        const BlockedSignals blocked(shelter.handled);
        restoreSettings();
        if (shelter.continued.load()) return;
        mine = takeDefaultAction(signal);
        ::raise(signal);
    }  // stopped here until continued
    const BlockedSignals blocked(shelter.handled);
    ::sigaction(signal, &mine, nullptr);
}

// A stop asked for meanwhile comes first: the loop carries it out, and the continue that ends it
// brings the picture back.
bool resumePicture() {
    while (shelter.wanted != 0 && !stopAsked() && !inForeground()) {
        if (!stopInBackground()) return false;
    }
    if (shelter.wanted == 0 || stopAsked()) return false;
    const TerminalSettings& s = shelter.settings;
    shelter.raw = 1;
    // Taken from the process meanwhile (SIGTTOU interrupts the call): the stop it asks for comes next.
    if (::tcsetattr(s.fd, TCSANOW, &s.raw) != 0) {
        shelter.raw = 0;
        return false;
    }
    writeAll(s.fd, kEnterBytes);
    return true;
}

}  // namespace molvekan

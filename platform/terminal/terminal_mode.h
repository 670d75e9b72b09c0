// The terminal's state while the picture is shown, and the way back from it on every way out.
// Entering saves nothing new: the settings read when the mode object is made are the ones put back.
// Entered: raw mode, the alternate screen, the cursor hidden, autowrap off, and handlers for the
// signals that end a process, which put the terminal back and then die by the same signal.
// Escape sequences: CSI ? 1049 h / l (alternate screen, cursor saved and restored), CSI ? 7 l / h
// (autowrap off, on), CSI ? 25 l / h (cursor hidden, shown), CSI 0 SP q (the user's cursor shape),
// CSI 0 m, CSI H and CSI 2 J (attributes off, cursor home, screen erased).
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>

namespace molvekan {

class TerminalMode {
public:
    // The signals whose default action ends the process, the crash signals among them: each one,
    // caught while the mode is entered, first puts the terminal back and then does what it did before.
    static constexpr std::array kEndingSignals{
        SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS, SIGFPE,    SIGUSR1, SIGSEGV,
        SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGSYS, SIGVTALRM, SIGPROF,
    };

    // fd is the terminal. With keepSignals, Ctrl-C and Ctrl-\ typed there still raise their signals
    // (for runs whose keys come from elsewhere); otherwise they reach the program as keys.
    TerminalMode(int fd, bool keepSignals);
    ~TerminalMode();
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    // Blanks the screen the program was started from and homes its cursor there.
    void clearStartupScreen();
    // False when the terminal's settings cannot be read or changed; nothing is changed then.
    bool enter();
    // Back to the start-up screen and settings; nothing happens when the mode is not entered.
    void leave();
    bool entered() const { return entered_; }

    // Becomes readable when the terminal has been resized (for poll).
    int resizeNotice() const { return resizePipe_[0]; }
    // True when the terminal has been resized since the last call.
    bool takeResize();

private:
    void installHandlers();
    void removeHandlers();

    int fd_;
    bool keepSignals_;
    bool settingsKnown_ = false;
    bool entered_ = false;
    termios saved_{};
    std::array<int, 2> resizePipe_{-1, -1};
    struct sigaction previousResizeAction_ {};
    stack_t previousStack_{};
};

}  // namespace molvekan

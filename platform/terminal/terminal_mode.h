// The terminal's state while the picture is shown, and the way back from it on every way out.
// The settings read when the mode object is made are the ones put back. Entered: raw mode, the
// alternate screen, the cursor hidden, autowrap off, and the signal handlers of terminal_signals
// armed. Before that, the start-up screen is blanked by scrolling its rows into the terminal's
// scrollback, so that the user finds them there after the run.
// Escape sequences written here (besides those of terminal_signals): CSI 0 m (attributes off),
// CSI r ; 1 H and CSI H (cursor to the bottom row, home); LF scrolls the rows up.
#pragma once

#include <termios.h>

#include <array>
#include <stdexcept>
#include <string>

#include "platform/terminal/terminal_signals.h"

namespace molvekan {

// The terminal cannot be used for the picture: its settings cannot be read or set.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes that move every row of a screen of `rows` rows up into the scrollback and home the cursor.
std::string scrollOutBytes(int rows);

class TerminalMode {
public:
    // fd is the terminal. With keepSignals, Ctrl-C, Ctrl-\ and Ctrl-Z typed there still raise their
    // signals (for runs whose keys come from elsewhere); otherwise they reach the program as keys.
    // Throws TerminalUnavailable when the terminal's settings cannot be read and set.
    TerminalMode(int fd, bool keepSignals);
    ~TerminalMode();
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    // Blanks the screen the program was started from, its rows kept in the scrollback.
    void clearStartupScreen(int rows);
    // False when the terminal's settings cannot be changed; nothing is changed then. Throws
    // std::logic_error while another mode is entered.
    bool enter();
    // Back to the start-up screen and settings; nothing happens when the mode is not entered.
    void leave();
    bool entered() const { return entered_; }
    // Entered, and not stopped or in the background: frames may be written.
    bool showing() const;

    // Becomes readable when a stop, a continue or a resize has been noticed (for poll).
    int noticeFd() const { return noticePipe_[0]; }
    // What the signals noted since the last look; the notice pipe drained.
    SignalNotices takeNotices();
    // A stop noticed and not yet carried out.
    bool stopAsked() const { return entered_ && molvekan::stopAsked(); }
    // Puts the terminal back and stops the process by the signal; returns once it is continued.
    void stop(int signal) { stopProcess(signal); }
    // After a continue: the picture's settings and screen again, where the terminal is the
    // process's own; true when the picture is to be drawn anew.
    bool resume() { return entered_ && resumePicture(); }

private:
    int fd_;
    bool keepSignals_;
    bool entered_ = false;
    termios saved_{};
    std::array<int, 2> noticePipe_{-1, -1};
};

}  // namespace molvekan

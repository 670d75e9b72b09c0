// The signal side of the terminal display: the one piece of process-wide state it keeps, and the
// handlers that put the terminal back when a signal ends or stops the process, take the picture
// back on a continue, and note a resize. Handlers do only async-signal-safe work with bytes and
// settings prepared before they are armed; each runs with every signal they handle blocked, so a
// burst of signals runs one handler at a time and the restore is written once.
// Escape sequences written here: CSI ? 1049 h / l (alternate screen, cursor saved and restored),
// CSI ? 7 l / h (autowrap off, on), CSI ? 25 l / h (cursor hidden, shown), CSI r (scroll region
// back to the whole screen), CSI 0 SP q (the user's cursor shape), OSC 112 ST (the user's cursor
// colour), CSI 0 m (attributes off).
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>
#include <vector>

namespace molvekan {

// What the handlers need, published before they are armed.
struct TerminalSettings {
    int fd = -1;
    termios saved{};    // as the program found the terminal
    termios raw{};      // while the picture is shown
    int noticeFd = -1;  // the writing end of the notice pipe
};

// What the notice pipe carries: one byte per event.
inline constexpr char kResizeNotice = 'R';
inline constexpr char kContinueNotice = 'C';

// The bytes that set the terminal's screen for the picture, and those that put it back.
std::string_view pictureEnterBytes();
std::string_view pictureLeaveBytes();

// Every signal whose default action ends the process (the crash signals and the real-time signals
// among them; only SIGKILL cannot be caught).
const std::vector<int>& endingSignals();
// The signals whose default action stops the process: the terminal is put back first.
inline constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Arms the handlers and sets the terminal for the picture (raw settings, then the entering bytes).
// Throws std::logic_error while another terminal is armed; false when the settings cannot be set,
// and then nothing is armed or changed.
bool showPicture(const TerminalSettings& settings);
// Puts the terminal back for good (the leaving bytes, the settings from start, type-ahead
// flushed) and only then disarms. From here on, the signals that the terminal's keys raise stay
// blocked: keys typed during the end must not end or stop the finished run.
void endPicture();
// True while the terminal is set for the picture: false once stopped, or when continued in the
// background, until a continue in the foreground takes the picture back.
bool pictureShowing();

}  // namespace molvekan

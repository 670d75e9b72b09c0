// The signal side of the terminal display: the one piece of process-wide state it keeps, the
// handlers, and the stop and the continue, which the program's own loop carries out.
//
// A signal that ends the process puts the terminal back in its handler, without blocking: the
// prepared bytes go out through the terminal made non-blocking, within about 200 ms in all, the
// settings from start are set at once (TCSANOW), the notices held for standard error follow, and
// then the process ends by that same signal, whether or not a stalled reader took the bytes.
// A stop or a continue is only noted by its handler (and a resize): each writes a byte to the
// notice pipe that the key wait watches, and the loop then puts the terminal back and stops the
// process by that signal, or takes the picture back after the continue (after a continue in the
// background, once the process is continued in the foreground). No handler re-arms or
// unblocks its own signal, and each runs with all of them blocked, so that none nests in another;
// every one does only async-signal-safe work.
//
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

// What the handlers noted since the last look.
struct SignalNotices {
    int stopSignal = 0;      // a stop signal asked the process to stop (the last one that came)
    bool continued = false;  // continued: the terminal's screen is new
    bool resized = false;
};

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

// What the handlers noted, taken (the notice pipe is the caller's to drain).
SignalNotices takeSignalNotices();
// True when a stop is asked for and not yet carried out.
bool stopAsked();
// Puts the terminal back as at the end and stops the process by this stop signal. Returns once the
// process is continued, or at once where the stop is dropped (a process group without a shell).
void stopProcess(int signal);
// After a continue: the picture's settings and bytes again, when the run still shows it and the
// terminal is the process's own (in the foreground). A continue in the background stops the
// process group again first, as the system stops a reader of the terminal there, so that the
// shell's `fg` continues it; this returns once a continue finds it in the foreground. True when
// the picture is to be drawn anew.
bool resumePicture();

}  // namespace molvekan

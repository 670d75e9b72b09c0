#include "platform/terminal/terminal_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/write_all.h"
#include "platform/terminal/terminal_capabilities.h"

namespace molvekan {
namespace {

// The picture is shown on the controlling terminal, whatever standard input and output are.
int openControllingTerminal() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw TerminalUnavailable(std::string("no controlling terminal (/dev/tty): ") + std::strerror(errno));
    return fd;
}

// Standard output is the controlling terminal itself, not a file, a pipe or another terminal.
bool standardOutputIsControllingTerminal() {
    return ::isatty(STDOUT_FILENO) != 0 && ::tcgetsid(STDOUT_FILENO) == ::getsid(0);
}

// The keys that break a run end it even while the picture cannot be shown: Ctrl-C and Ctrl-Break.
bool isBreakKey(const Key& key) { return key == Key::character(3) || key == Key::ctrlBreak(); }

}  // namespace

TerminalDisplay::TerminalDisplay(const Font& font, bool keysFromTerminal, const Palette& palette)
    : terminal_{openControllingTerminal()},
      fd_(terminal_.fd),
      standardOutputIsTerminal_(standardOutputIsControllingTerminal()),
      mode_(fd_, !keysFromTerminal),
      renderer_(font, terminalFeatures(), palette),
      keyboard_(fd_, mode_.noticeFd()) {}

TerminalDisplay::~TerminalDisplay() {
    mode_.leave();  // the safety net for a way out that did not pass restoreTextScreen
}

TerminalDisplay::OwnedDescriptor::~OwnedDescriptor() { ::close(fd); }

// The terminal's own settings are back by now, but they need not turn a line feed into a new line.
bool TerminalDisplay::leaveOnScreen(std::string_view text) {
    mode_.leave();
    std::string lines;
    for (const char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return writeAll(fd_, lines);
}

void TerminalDisplay::present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) {
    renderer_.setPicture(surface, cursor, changed);
    lineInputWaits_ = cursor.shown;
    framePending_ = true;
    // Keys typed ahead (a paste) are taken first: the frame goes out when the program waits with
    // none left.
    if (!keyWaiting()) flush();
}

void TerminalDisplay::clearTextScreen() { mode_.clearStartupScreen(querySize().rows); }

bool TerminalDisplay::enterGraphics() {
    if (!mode_.enter()) return false;
    takeNotices();  // the size is read afresh just below
    renderer_.forgetScreen();
    renderer_.resize(querySize());
    framePending_ = true;
    flush();
    return true;
}

Key TerminalDisplay::waitKey() {
    for (;;) {
        if (heldKey_) {
            const Key key = *heldKey_;
            heldKey_.reset();
            return key;
        }
        if (renderer_.setKeyPromptWaiting(!lineInputWaits_)) framePending_ = true;
        // Only what is due needs the look at the keyboard: a frame waits while keys are typed ahead.
        if ((framePending_ || bellPending_) && !keyboard_.keyWaiting()) flush();
        const std::optional<Key> key = keyboard_.waitKeyOrWake();
        if (!key) {
            takeNotices();  // what woke the wait
            flush();
        } else if (!dropWhileHidden(*key)) {
            return *key;
        }
    }
}

bool TerminalDisplay::keyWaiting() {
    // While keys are dropped, only a key that is delivered counts as waiting.
    while (!heldKey_ && !renderer_.showsPicture() && keyboard_.keyWaiting()) {
        const std::optional<Key> key = keyboard_.waitKeyOrWake();
        if (key && !dropWhileHidden(*key)) heldKey_ = key;
    }
    return heldKey_.has_value() || keyboard_.keyWaiting();
}

void TerminalDisplay::discardTypeAhead() {
    heldKey_.reset();
    keyboard_.discardTypeAhead();
}

bool TerminalDisplay::dropWhileHidden(const Key& key) {
    if (renderer_.showsPicture() || !lineInputWaits_ || isBreakKey(key) || key.kind == Key::Kind::EndOfInput) {
        return false;
    }
    bellPending_ = true;
    return true;
}

TerminalSize TerminalDisplay::querySize() const {
    winsize size{};
    if (::ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return TerminalSize{};
    return TerminalSize{size.ws_col, size.ws_row};
}

void TerminalDisplay::takeNotices() {
    SignalNotices notices = mode_.takeNotices();
    // Back from each stop once continued; a stop asked for right after the continue comes next.
    while (notices.stopSignal != 0) {
        mode_.stop(notices.stopSignal);
        notices = mode_.takeNotices();
        notices.continued = true;
    }
    if (notices.continued && mode_.resume()) renderer_.forgetScreen();
    if (notices.resized || notices.continued) {
        renderer_.resize(querySize());
        framePending_ = true;
    }
}

bool TerminalDisplay::waitWithNotices(int fd, const Deadline& deadline) {
    for (;;) {
        pollfd watched[2] = {{mode_.noticeFd(), POLLIN, 0}, {fd, POLLIN, 0}};
        const int left = deadline.left();
        const int ready = ::poll(watched, fd >= 0 ? 2 : 1, left);
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0 && watched[0].revents != 0) {
            takeNotices();
            flush();
        }
        if (ready > 0 && fd >= 0 && watched[1].revents != 0) return true;
        if (ready == 0 || deadline.left() == 0) return false;
    }
}

InputWait::Outcome TerminalDisplay::waitReadable(int fd, int timeoutMs) {
    return waitWithNotices(fd, Deadline(timeoutMs)) ? Outcome::Readable : Outcome::TimedOut;
}

void TerminalDisplay::pause(int milliseconds) { waitWithNotices(-1, Deadline(milliseconds)); }

void TerminalDisplay::flush() {
    if (mode_.stopAsked()) takeNotices();  // a stop comes before any frame
    if (!mode_.showing() || (!framePending_ && !bellPending_)) return;
    frame_.clear();
    renderer_.render(frame_);
    if (bellPending_) TerminalRenderer::appendBell(frame_);
    framePending_ = false;
    bellPending_ = false;
    if (!frame_.empty()) writeAll(fd_, frame_);
}

}  // namespace molvekan

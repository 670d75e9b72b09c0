#include "platform/native/system_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/posix/held_notices.h"
#include "platform/posix/write_all.h"

namespace molvekan {

void prepareStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

SystemPlatform::SystemPlatform(Font font, std::unique_ptr<Display> display, std::unique_ptr<KeySource> keys,
                               SnapshotSeries snapshots)
    : font_(std::move(font)),
      display_(std::move(display)),
      ownKeys_(std::move(keys)),
      snapshots_(std::move(snapshots)) {
    if (display_ == nullptr) throw std::invalid_argument("the platform has no display");
    if (ownKeys_ == nullptr && display_->keyboard() == nullptr) {
        throw std::invalid_argument("the platform has no key source: the display has no keyboard of its own");
    }
}

SystemPlatform::~SystemPlatform() {
    // The display goes first, so that the notices stand on the screen it gives back; the keys
    // from standard input may wait through the display, so they go before it.
    ownKeys_.reset();
    leaveClosingText();
    held_notices::writeHeld();
}

// The display goes first in either case; a display that keeps the text on its screen writes it
// there as it goes, and standard output that is that same screen then does not get it twice.
void SystemPlatform::leaveClosingText() {
    const std::string& text = closing_.text;
    const bool sameScreen = display_->showsStandardOutput();
    const bool left = !text.empty() && display_->leaveOnScreen(text);
    display_.reset();
    if (!closing_.toStandardOutput || text.empty() || (left && sameScreen)) return;
    if (writeAll(STDOUT_FILENO, text)) return;
    const int reason = errno;
    held_notices::hold("molvekan: " + closing_.whatFor + ": standard output does not take it (" +
                       std::strerror(reason) + ")\n");
}

void SystemPlatform::present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) {
    display_->present(surface, cursor, changed);
}

// Once a write has failed, later text is dropped too: a report with a piece missing would read
// as a different report.
void SystemPlatform::writeStandardOutput(std::string_view text) {
    if (reportLost_ || writeAll(STDOUT_FILENO, text)) return;
    const int reason = errno;
    reportLost_ = true;
    held_notices::hold(std::string("molvekan: the report could not be written to standard output (") +
                       std::strerror(reason) + ")\n");
}

}  // namespace molvekan

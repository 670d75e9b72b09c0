#include "platform/terminal/terminal_display.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/native/write_all.h"

namespace molvekan {
namespace {

// The terminal of standard output, else the controlling terminal, opened for reading and writing.
int openTerminal() {
    const char* name = ::isatty(STDOUT_FILENO) ? ::ttyname(STDOUT_FILENO) : nullptr;
    const char* path = name != nullptr ? name : "/dev/tty";
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("cannot open the terminal ") + path + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

TerminalDisplay::TerminalDisplay(const Font& font, bool keysFromTerminal)
    : fd_(openTerminal()),
      mode_(fd_, !keysFromTerminal),
      renderer_(font, colourDepthFor(std::getenv("COLORTERM"))),
      keyboard_(fd_, mode_.resizeNotice()) {}

TerminalDisplay::~TerminalDisplay() {
    mode_.leave();  // the safety net for a way out that did not pass restoreTextScreen
    ::close(fd_);
}

void TerminalDisplay::present(const Surface& surface, const CursorOverlay& cursor) {
    if (!mode_.entered()) return;
    renderer_.setPicture(surface, cursor);
    takeResize();
    sendFrame();
}

bool TerminalDisplay::enterGraphics() {
    if (!mode_.enter()) return false;
    mode_.takeResize();  // the size is read afresh just below
    renderer_.resize(querySize());
    sendFrame();
    return true;
}

void TerminalDisplay::bell() {
    frame_.clear();
    TerminalRenderer::appendBell(frame_);
    writeAll(fd_, frame_);
}

Key TerminalDisplay::waitKey() {
    for (;;) {
        if (const auto key = keyboard_.waitKeyOrWake()) return *key;
        if (takeResize() && mode_.entered()) sendFrame();
    }
}

TerminalSize TerminalDisplay::querySize() const {
    winsize size{};
    if (::ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return TerminalSize{};
    return TerminalSize{size.ws_col, size.ws_row};
}

bool TerminalDisplay::takeResize() {
    if (!mode_.takeResize()) return false;
    renderer_.resize(querySize());
    return true;
}

void TerminalDisplay::sendFrame() {
    frame_.clear();
    renderer_.render(frame_);
    writeAll(fd_, frame_);
}

}  // namespace molvekan

#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace molvekan {

TerminalKeyboard::TerminalKeyboard(int terminalFd, int wakeFd) : terminalFd_(terminalFd), wakeFd_(wakeFd) {}

std::optional<Key> TerminalKeyboard::waitKeyOrWake() {
    for (;;) {
        if (auto key = decoder_.next()) return key;
        if (ended_) return Key::endOfInput();
        const bool partial = decoder_.holdsPartial();
        switch (waitFor(partial ? KeyDecoder::kSequenceWaitMs : -1, true)) {
            case Ready::Wake: return std::nullopt;
            case Ready::Terminal: readTerminal(); break;
            case Ready::TimedOut:
                if (partial) decoder_.flush();
                break;
            case Ready::Interrupted: break;
            case Ready::Failed: endInput(); break;
        }
    }
}

// Only a read that filled its buffer may have left typed-ahead bytes behind; otherwise asking the
// terminal again for every key would cost a system call each time a key is typed.
bool TerminalKeyboard::keyWaiting() {
    if (!decoder_.keyReady() && !ended_ && lastReadFull_) {
        const Ready ready = waitFor(0, false);
        if (ready == Ready::Terminal) readTerminal();
        if (ready == Ready::Failed) endInput();
    }
    return decoder_.keyReady();
}

void TerminalKeyboard::discardTypeAhead() {
    ::tcflush(terminalFd_, TCIFLUSH);
    decoder_.discardReady();
}

TerminalKeyboard::Ready TerminalKeyboard::waitFor(int timeoutMs, bool watchWake) {
    pollfd watched[2] = {{terminalFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const nfds_t count = watchWake && wakeFd_ >= 0 ? 2 : 1;
    const int ready = ::poll(watched, count, timeoutMs);
    if (ready == 0) return Ready::TimedOut;
    // Interrupted by a signal: the caller waits again and then sees the wake-up. Any other failure
    // would only come again: the input ends rather than the wait spinning.
    if (ready < 0) return errno == EINTR ? Ready::Interrupted : Ready::Failed;
    if (count == 2 && watched[1].revents != 0) {
        if ((watched[1].revents & POLLIN) != 0) return Ready::Wake;
        wakeFd_ = -1;  // a wake-up that has broken is watched no more
    }
    // A hang-up or an error is read too: the read then says that the terminal is gone.
    return watched[0].revents != 0 ? Ready::Terminal : Ready::Interrupted;
}

void TerminalKeyboard::endInput() {
    ended_ = true;
    decoder_.flush();
}

void TerminalKeyboard::readTerminal() {
    char buffer[4096];
    const ssize_t got = ::read(terminalFd_, buffer, sizeof buffer);
    lastReadFull_ = got == static_cast<ssize_t>(sizeof buffer);
    if (got > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        endInput();
    }
}

}  // namespace molvekan

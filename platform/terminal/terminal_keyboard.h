// Keys typed at the terminal: its bytes through the shared decoder (CR is Enter, LF is Ctrl-J),
// a lone ESC told apart from the start of a sequence by a short wait for the rest. A wait for a
// key also watches a second descriptor, the wake-up, and returns early when it becomes readable,
// so that the display can redraw while the keyboard waits.
#pragma once

#include <optional>

#include "platform/key_decoder.h"

namespace molvekan {

class TerminalKeyboard {
public:
    TerminalKeyboard(int terminalFd, int wakeFd);

    // The next key; nullopt when the wake-up came first (the caller drains it).
    // Key::endOfInput() once the terminal is gone.
    std::optional<Key> waitKeyOrWake();
    // A key is decoded, or bytes for one have arrived after a read that filled its buffer: pasted
    // text counts as typed ahead.
    bool keyWaiting();
    // Drops what has been typed so far, in the terminal's queue and decoded.
    void discardTypeAhead();

private:
    enum class Ready { Terminal, Wake, TimedOut, Interrupted, Failed };

    Ready waitFor(int timeoutMs, bool watchWake);
    void readTerminal();
    void endInput();

    int terminalFd_;
    int wakeFd_;
    KeyDecoder decoder_{KeyDecoder::Source::Terminal};
    bool ended_ = false;
    bool lastReadFull_ = true;  // nothing read yet: the terminal may hold keys
};

}  // namespace molvekan

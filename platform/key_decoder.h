// Turns a byte stream (a terminal's input or a redirected standard input) into PC keys:
// printable UTF-8 into code page 437 bytes, control bytes into the keys that give them,
// and ESC sequences of the xterm, VT220 and Linux console families into named extended keys.
// Bytes may arrive split across reads; a lone ESC stays held until flush() says no more follows.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "key.h"

namespace molvekan {

class KeyDecoder {
public:
    // Standard input: LF, CR and CR LF are each one Enter. Terminal: CR is Enter, LF is Ctrl-J.
    enum class Newlines { AllAreEnter, TerminalStyle };

    explicit KeyDecoder(Newlines newlines);

    void feed(std::string_view bytes);
    // The next complete key, if one is ready.
    std::optional<Key> next();
    bool keyReady() const { return !keys_.empty(); }
    // Bytes are held that may be the start of a longer sequence.
    bool holdsPartial() const { return !pending_.empty(); }
    // No more bytes follow for now: held bytes are taken as the keys they are on their own.
    void flush();
    void discardReady() { keys_.clear(); }

private:
    void decode(bool final);

    Newlines newlines_;
    std::string pending_;
    std::deque<Key> keys_;
    bool afterCarriageReturn_ = false;
};

}  // namespace molvekan

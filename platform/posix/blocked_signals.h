// Signals held back in the calling thread while an object of this class lives, and let through
// again (as they were before) when it goes: a signal that comes meanwhile waits, and takes effect
// then. Threads started meanwhile begin with them blocked too.
#pragma once

#include <signal.h>

namespace molvekan {

class BlockedSignals {
public:
    explicit BlockedSignals(const sigset_t& signals);
    // Every signal that can be blocked.
    BlockedSignals();
    ~BlockedSignals();
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

    // The mask put back at the end, to change what stays blocked after it.
    sigset_t& before() { return before_; }

private:
    sigset_t before_{};
};

}  // namespace molvekan

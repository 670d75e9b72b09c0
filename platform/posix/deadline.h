// A point in time by which a wait must end, on the monotonic clock: a wait of a given number of
// milliseconds that may be woken and resumed several times. Safe in a signal handler.
#pragma once

#include <time.h>

namespace molvekan {

class Deadline {
public:
    // timeoutMs < 0: no limit.
    explicit Deadline(int timeoutMs);
    // Milliseconds left, rounded up; 0 once passed; -1 without a limit.
    int left() const;

private:
    bool limited_ = false;
    timespec end_{};
};

}  // namespace molvekan

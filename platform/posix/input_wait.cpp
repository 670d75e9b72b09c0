/*
 * Waits by poll alone, polling again after a signal.
 */
#include "platform/posix/input_wait.h"

#include <poll.h>

#include <cerrno>

namespace molvekan {

InputWait::Outcome PollWait::waitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // A hang-up also makes poll return above 0, so it counts as Readable.
    return ready > 0 ? Outcome::Readable : Outcome::TimedOut;
}

}  // namespace molvekan

#include "platform/posix/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace molvekan {
namespace {

// A non-blocking descriptor that is full for now: wait until it takes bytes again, or until the
// next write can say what went wrong; false when the deadline came first.
bool waitUntilWritable(int fd, const Deadline& deadline) {
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        const int left = deadline.left();
        if (left == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        const int ready = ::poll(&p, 1, left);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace

bool writeAllBefore(int fd, std::string_view bytes, const Deadline& deadline) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitUntilWritable(fd, deadline)) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes) { return writeAllBefore(fd, bytes, Deadline(-1)); }

}  // namespace molvekan

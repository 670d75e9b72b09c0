/*
 * Swaps descriptor 2 itself for /dev/null and back, so that library code writing to it directly is
 * silenced too.
 */
#include "platform/window/quiet_standard_error.h"

#include <fcntl.h>
#include <unistd.h>

namespace molvekan {

// The copy is numbered 3 or higher, clear of the standard descriptors.
QuietStandardError::QuietStandardError() : saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
    const int null = saved_ < 0 ? -1 : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace molvekan

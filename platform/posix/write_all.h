// Writing the whole of a buffer to a descriptor, through interrupted and short writes (and a
// descriptor left non-blocking by another program): the terminal's frames and mode switches, and
// report text on standard output; and, within a time limit, what a signal handler must write to a
// reader that may have stalled. Both are safe to call from a signal handler.
#pragma once

#include <string_view>

#include "platform/posix/deadline.h"

namespace molvekan {

// True when every byte went out. False when the other end is gone or cannot take more (a
// hang-up, a closed descriptor or pipe, a full disk); errno then says why.
bool writeAll(int fd, std::string_view bytes);

// As writeAll, but gives up at the deadline (false, errno ETIMEDOUT). Only a non-blocking
// descriptor keeps a single write from waiting past it.
bool writeAllBefore(int fd, std::string_view bytes, const Deadline& deadline);

}  // namespace molvekan

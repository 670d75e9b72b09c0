// Writing the whole of a buffer to a descriptor, through interrupted and short writes: the
// terminal's frames and mode switches, and report text on standard output. Safe to call from a
// signal handler.
#pragma once

#include <string_view>

namespace molvekan {

// Gives up only when the other end is gone (a hang-up, a closed descriptor or pipe) or the write
// fails (a full disk); then it returns false with errno saying why.
bool writeAll(int fd, std::string_view bytes);

}  // namespace molvekan

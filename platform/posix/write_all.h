// Writing the whole of a buffer to a descriptor, through interrupted and short writes (and a
// descriptor left non-blocking by another program): the terminal's frames and mode switches, and
// report text on standard output. Safe to call from a signal handler.
#pragma once

#include <string_view>

namespace molvekan {

// True when every byte went out. False when the other end is gone or cannot take more (a
// hang-up, a closed descriptor or pipe, a full disk); errno then says why.
bool writeAll(int fd, std::string_view bytes);

}  // namespace molvekan

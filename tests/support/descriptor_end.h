// Closing a descriptor that a test holds: once, and marked closed (-1), so that closing it again,
// as a destructor does, changes nothing.
#pragma once

#include <unistd.h>

namespace molvekan::testing {

inline void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace molvekan::testing

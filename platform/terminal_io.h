// Writing to the terminal: the whole of a buffer, through interrupted and short writes.
// Used for the display's frames and the mode switches; safe to call from a signal handler.
#pragma once

#include <string_view>

namespace molvekan {

// Gives up only when the terminal is gone (a hang-up, a closed descriptor).
void writeAllToTerminal(int fd, std::string_view bytes);

}  // namespace molvekan

// Closing a window as a window manager does when the user clicks its close button: the
// WM_DELETE_WINDOW message. No Debian tool sends it without a window manager running, so the
// window test sends it itself. Kept apart because Xlib's macros clash with GoogleTest's names.
#pragma once

#include <string>

namespace molvekan::testing {

// False when the display cannot be reached or the message not sent.
bool sendCloseRequest(const std::string& display, unsigned long window);

}  // namespace molvekan::testing

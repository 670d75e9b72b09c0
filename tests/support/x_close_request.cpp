/*
 * Sends one window a WM_DELETE_WINDOW message over a connection of its own. Xlib hands protocol
 * errors to a process-wide handler, so a flag shared with that handler carries a failure back to
 * the sender, and the previous handler is restored afterwards.
 */
#include "tests/support/x_close_request.h"

#include <X11/Xlib.h>

namespace molvekan::testing {
namespace {

// A window gone before the request reaches it is a failed request, not the end of the test.
bool requestFailed = false;
int noteFailure(Display*, XErrorEvent*) {
    requestFailed = true;
    return 0;
}

}  // namespace

bool sendCloseRequest(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return false;
    requestFailed = false;
    const auto previous = XSetErrorHandler(noteFailure);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(connection, window, False, NoEventMask, &event);
    // XSendEvent only queues the request. The sync waits for the server's answer, so an error
    // reaches noteFailure before the flag is read.
    XSync(connection, False);
    XCloseDisplay(connection);
    XSetErrorHandler(previous);
    return sent != 0 && !requestFailed;
}

}  // namespace molvekan::testing

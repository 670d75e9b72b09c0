// The window's connection to its X server, guarded. Xlib would end the process with exit status 1
// and a line of its own on any X error that reaches its default handler (SDL hands on to it every
// error it does not expect), and whenever the connection is lost. Here an X error never ends the
// run: it concerns a request that SDL made about something already gone (a wake-up sent to a
// window it has just destroyed), never anything the picture needs. A lost connection ends the run
// at once, from Xlib's handler: SDL cannot go on without its connection (it may crash on what
// Xlib then hands it), so the handler itself does what the end of a window run does: the notices
// held for the end, one line, exit status 255. The terminal the program was started from is not
// the window's, and nothing else waits to be written: reports, snapshots and the marks file are
// written at once.
#pragma once

#include <string_view>

namespace molvekan::x_connection {

// The notices held for the end, as held_notices::takeHeld gives them: the program's own, which
// the window module cannot reach by itself.
using HeldNotices = std::string_view (*)();

// Before SDL starts: the handlers in place (Xlib keeps one of each for all its connections). Does
// nothing where no Xlib can be loaded (a desktop without X).
void guard(HeldNotices notices);

// The line the run ends with when the X server has gone away.
inline constexpr std::string_view kLostMessage = "lost the window: the connection to its X server broke off";

}  // namespace molvekan::x_connection

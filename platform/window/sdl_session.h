// SDL for the window display, from the first call to the last: the hints set before it starts
// (no signal handlers of SDL's own, so that SIGINT and SIGTERM end the process as they do without
// the window; the screen saver left alone; no compositor bypass), its video part, on X the window
// surface of the X server's own, the two events of the display's own, the X connection guarded
// (x_connection.h), and SDL shut down at the end.
#pragma once

#include <SDL.h>

#include <string_view>

namespace molvekan {

class SdlSession {
public:
    // Throws WindowUnavailable when there is no desktop SDL can reach. heldNotices: see x_connection.
    explicit SdlSession(std::string_view (*heldNotices)());
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Standard input has bytes to read (posted by the pipe watcher).
    Uint32 inputReadyEvent() const { return firstEvent_; }
    // The bell's tone has been played out (posted by the audio callback).
    Uint32 toneFinishedEvent() const { return firstEvent_ + 1; }

private:
    Uint32 firstEvent_ = 0;
};

}  // namespace molvekan

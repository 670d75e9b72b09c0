// The display of a run on a desktop: the exact picture in a window of its own (SDL2), the
// window's keyboard, the bell as a short tone. Every wait blocks in SDL's event wait, never in a
// polling loop, and handles the window's events meanwhile, so that the window is redrawn when
// exposed or resized and can be closed while the program waits: for the window's keys, during
// the key prompt's pause, or for keys piped into standard input. Closing the window gives
// Ctrl-Break to the waiting program, which ends the run as a break does; the window is hidden at
// once and every later wait returns at once. A window that another program destroys ends the run
// (window_destruction.h). The end of the run closes the window.
#pragma once

#include <deque>
#include <memory>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/key_source.h"
#include "platform/posix/input_wait.h"
#include "platform/window/pipe_watcher.h"
#include "platform/window/sdl_session.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_opening.h"
#include "platform/window/window_picture.h"
#include "platform/window/window_tone.h"

namespace molvekan {

class WindowDisplay : public Display, public InputWait, private KeySource {
public:
    // Throws WindowUnavailable. Every call that handles the window's events (present, the waits)
    // may throw WindowLost.
    WindowDisplay(const Font& font, const WindowSettings& settings);

    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override;
    void clearTextScreen() override {}
    bool enterGraphics() override;
    void restoreTextScreen() override;
    void bell() override { tone_.ring(); }
    bool showsStandardOutput() const override { return settings_.showsStandardOutput; }
    KeySource* keyboard() override { return this; }
    void pause(int milliseconds) override;

    Outcome waitReadable(int fd, int timeoutMs) override;

private:
    Key waitKey() override;
    bool keyWaiting() override;
    void discardTypeAhead() override;

    // Handles the events already there, without waiting.
    void takeEvents();
    // Waits for one event and handles it; false when timeoutMs (-1: no limit) passed first.
    bool awaitEvent(int timeoutMs);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void closedByUser();

    SdlSession session_;  // first: SDL is up before the rest and shut down after it
    WindowSettings settings_;
    Font font_;
    WindowPicture window_;
    WindowTone tone_;
    WindowKeys keys_;
    std::unique_ptr<PipeWatcher> watcher_;  // made at the first wait for piped keys
    Surface picture_;                       // what the window is to show: the surface with the cursor laid in
    CursorOverlay shownCursor_;             // the cursor laid into picture_
    std::deque<Key> typed_;
    bool closed_ = false;  // by the user, or at the end of the run
};

}  // namespace molvekan

// One way of showing the surface: a terminal, a window, or nothing at all (headless).
// A display may bring its own keyboard.
#pragma once

#include <chrono>
#include <string_view>
#include <thread>

#include "platform/changed_cells.h"
#include "platform/key_source.h"
#include "platform/surface.h"

namespace molvekan {

class Display {
public:
    virtual ~Display() = default;

    // As Platform::present: `changed` holds every cell changed since the last present.
    virtual void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) = 0;
    virtual void clearTextScreen() = 0;
    virtual bool enterGraphics() = 0;
    virtual void restoreTextScreen() = 0;
    virtual void bell() = 0;
    // True when what the process writes to standard output appears on this display.
    virtual bool showsStandardOutput() const = 0;
    // The display's own keyboard, or nullptr when it has none.
    virtual KeySource* keyboard() = 0;
    // The short pause of the key prompt; a display that must stay live meanwhile (a window) goes
    // on handling its events.
    virtual void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    // At the end of a run that reached its results: a display that gives a screen back to the
    // user (a terminal) puts it back, if it has not yet, and writes the text there, so that it
    // stays in the terminal's scrollback; true when it did. Others have no such screen.
    virtual bool leaveOnScreen(std::string_view) { return false; }
};

}  // namespace molvekan

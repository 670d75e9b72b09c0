// The one narrow interface through which the console reaches the machine it runs on:
// the display, the keyboard, the tone, the font and the standard streams.
// Displays and key sources live behind it; nothing above this layer sees a terminal, a window or a file.
#pragma once

#include <string_view>

#include "platform/changed_cells.h"
#include "platform/font.h"
#include "platform/key.h"
#include "platform/surface.h"

namespace molvekan {

class Platform {
public:
    virtual ~Platform() = default;

    virtual const Font& font() const = 0;

    // Shows the surface; the cursor overlay is drawn only when it is marked shown. `changed` holds
    // every cell whose pixels changed since the last present: a display that compares pictures
    // needs to look at those alone; any other ignores it.
    virtual void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) = 0;

    // Blocks for the next key. At the end of redirected input it returns Key::endOfInput().
    virtual Key waitKey() = 0;
    virtual bool keyWaiting() = 0;
    virtual void discardTypeAhead() = 0;

    virtual void bell() = 0;
    virtual void pause(int milliseconds) = 0;

    // True when keys come from the display's own keyboard.
    virtual bool inputIsKeyboard() const = 0;
    // True when standard output is the screen the display shows.
    virtual bool outputIsScreen() const = 0;

    // Blanks the text screen the program was started from and homes its cursor.
    virtual void clearTextScreen() = 0;
    // Switches to the graphics surface; false when the display cannot provide it.
    virtual bool enterGraphics() = 0;
    // Puts the start-up text screen back, cleared, with the cursor at the top left.
    virtual void restoreTextScreen() = 0;

    // Report text for standard output when it is not the screen.
    virtual void writeStandardOutput(std::string_view text) = 0;

    // Called where a snapshot is due; writes one when snapshots were asked for.
    virtual void snapshotPoint(const Surface& surface) = 0;
};

}  // namespace molvekan

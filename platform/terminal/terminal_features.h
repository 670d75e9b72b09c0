// What the terminal display may send to the terminal at hand: its colour depth, whether its font
// has Braille for the course sketch, whether it takes the cursor's shape and colour, and whether
// it inserts and deletes characters in a row. The
// defaults are those of an xterm-like terminal.
#pragma once

#include "platform/terminal/terminal_colours.h"

namespace molvekan {

struct TerminalFeatures {
    ColourDepth depth = ColourDepth::Sixteen;
    bool brailleInFont = true;           // false: the sketch in box-drawing and block characters
    bool cursorShape = true;             // CSI n SP q
    bool cursorColour = true;            // OSC 12
    bool insertDeleteCharacters = true;  // CSI n @, CSI n P
};

}  // namespace molvekan

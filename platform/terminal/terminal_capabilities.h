// Whether the terminal can show the picture, and with what, from its terminfo entry ($TERM), the
// COLORTERM it announces and the user's NO_COLOR. The picture needs cursor addressing of the
// ANSI kind (the renderer's CSI r ; c H), a way to clear the screen, a scroll region, and colours
// unless NO_COLOR asks for none. A terminal that lacks one is refused before anything is written
// to it, with one line that says why and how to go on.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/terminal/terminal_features.h"

namespace molvekan {

// The terminal cannot show the picture; the message says why and what to do instead.
struct TerminalUnsuitable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the terminfo entry of a terminal says, as far as the picture is concerned.
struct TerminfoFacts {
    bool found = false;  // an entry for the name exists
    std::string name;    // the name it was found by
    bool ansiCursorAddressing = false;
    bool clearsScreen = false;
    bool scrollRegion = false;
    int colours = -1;                     // -1: none
    bool cursorShape = false;             // the Ss extension
    bool cursorColour = false;            // the Cs extension
    bool insertDeleteCharacters = false;  // ich and dch of the ANSI kind (CSI n @, CSI n P)
};

// The terminfo entry named `term` (null or empty: none), read without writing to the terminal.
TerminfoFacts readTerminfo(const char* term);

// The features to use, from the facts and the variables COLORTERM and NO_COLOR (null: unset).
// Throws TerminalUnsuitable.
TerminalFeatures featuresFor(const char* term, const TerminfoFacts& facts, const char* colorterm, const char* noColor);

// featuresFor for this process's TERM, COLORTERM and NO_COLOR.
TerminalFeatures terminalFeatures();

}  // namespace molvekan

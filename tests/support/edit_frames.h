// The line editor's edits at the first entry's prompt of a run, each key's frame as the terminal
// display sends it: one frame per key (none typed ahead), through a terminal renderer at a given
// colour depth, played on a model terminal and compared with a full redraw after every frame. The
// renderer's tests bound the bytes; the terminal bench prints them.
#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/terminal/terminal_colours.h"

namespace molvekan::testing {

struct EditFrame {
    std::string edit;   // what the key does, e.g. "Backspace at the end of the line"
    std::string bytes;  // the frame it costs
};

struct EditRun {
    std::string firstFrame;  // the form at the first prompt
    Surface firstPicture;    // the picture that frame shows
    std::vector<EditFrame> edits;
    std::vector<std::string> modelErrors;  // anything the model terminal took amiss
    std::vector<std::string> differences;  // frames after which it showed other than a full redraw
};

EditRun runEdits(ColourDepth depth);

// The bytes as C escapes, for reading: "\b \b".
std::string escaped(const std::string& bytes);

}  // namespace molvekan::testing

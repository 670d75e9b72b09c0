// Loads the window display from its module when a window is to open. The module is looked for
// only beside the program itself: in the program's own folder (a build tree) or in lib/molvekan/
// beside the bin/ folder it is installed in; never in the current folder or in a path taken from
// the environment. Without the module, or without the SDL2 library it needs, the window cannot
// open, and `whyNot` says so in one line.
#pragma once

#include "platform/font.h"
#include "platform/window/window_opening.h"

namespace molvekan {

OpenedWindow loadWindowDisplay(const Font& font, const WindowSettings& settings);

}  // namespace molvekan

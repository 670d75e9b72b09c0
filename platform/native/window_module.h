// Loads the window display from its module (program_module.h) when a window is to open. Without
// the module, or without the SDL2 library it needs, the window cannot open, and `whyNot` says so
// in one line.
#pragma once

#include "platform/font.h"
#include "platform/window/window_opening.h"

namespace molvekan {

OpenedWindow loadWindowDisplay(const Font& font, const WindowSettings& settings);

}  // namespace molvekan

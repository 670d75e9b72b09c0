// The console font read from a file at start: MOLVEKAN_FONT, or the standard 8x16 console font
// that Debian's console-data (and other distributions' kbd) package installs.
#pragma once

#include <string>
#include <vector>

#include "platform/font.h"

namespace molvekan {

// Reads a PSF file, gzip-compressed or not. Throws FontError.
Font loadFontFile(const std::string& path);

// The paths where Debian and other distributions install the standard 8x16 console font.
const std::vector<std::string>& standardFontPaths();

// MOLVEKAN_FONT when set (given as the override), else the first standard path that loads.
// Throws FontError with a message that says what to install.
Font findConsoleFont(const char* overridePath);

}  // namespace molvekan

// Reads a console's screen back as text, the way the text snapshot does, for assertions.
#pragma once

#include <string>

#include "platform/surface.h"

namespace molvekan::testing {

// Row 1..30 as 80 characters of UTF-8 (Braille for cells that are no glyph).
std::string rowText(const Surface& surface, int row);
// Columns first..last of a row.
std::string cellsText(const Surface& surface, int row, int first, int last);
// The colour digit of a cell: 0-F, or '.' when the cell is blank.
char cellColour(const Surface& surface, int row, int column);
// Number of set (non-zero) pixels in a cell.
int setPixels(const Surface& surface, int row, int column);

}  // namespace molvekan::testing

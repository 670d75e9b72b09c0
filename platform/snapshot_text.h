// The text form of a snapshot: 30 rows of the characters read back through the font, then 30 rows
// of the cells' colours, each line 80 characters of UTF-8.
#pragma once

#include <string>

#include "platform/cell_recognition.h"
#include "platform/surface.h"

namespace molvekan {

// The 60-line text form. A row character is a blank, the glyph's character or a Braille
// character; a colour character is a hex digit 0-F or '.' for a blank cell.
std::string snapshotText(const Surface& surface, const CellRecognizer& recognizer);

// A cell's character in the colour rows: its colour as a hex digit 0-F, or '.' when it is blank.
char colourDigit(const CellView& cell);

}  // namespace molvekan

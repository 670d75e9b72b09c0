// Snapshots of the surface for tests, documentation and bug reports: PREFIX0001.png (640x480 RGB in
// the exact palette) and PREFIX0001.txt (30 text rows read back through the font, then 30 rows of
// cell colours, each line 80 characters of UTF-8), numbered from 1 in the order they are taken.
#pragma once

#include <optional>
#include <string>

#include "cell_recognition.h"
#include "surface.h"

namespace molvekan {

// The 60-line text form. A row character is a blank, the glyph's character or a Braille
// character; a colour character is a hex digit 0-F or '.' for a blank cell.
std::string snapshotText(const Surface& surface, const CellRecognizer& recognizer);

// A cell's character in the colour rows: its colour as a hex digit 0-F, or '.' when it is blank.
char colourDigit(const CellView& cell);

// Writes the surface as a PNG. Throws std::runtime_error when the file cannot be written.
void writeSnapshotPng(const std::string& path, const Surface& surface);

class SnapshotSeries {
public:
    SnapshotSeries(std::optional<std::string> prefix, const Font& font);

    bool enabled() const { return prefix_.has_value(); }
    // Writes the next pair of files when snapshots were asked for.
    void take(const Surface& surface);

private:
    std::optional<std::string> prefix_;
    CellRecognizer recognizer_;
    int taken_ = 0;
};

}  // namespace molvekan

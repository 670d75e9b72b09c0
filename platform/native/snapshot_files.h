// Snapshots of the surface for tests, documentation and bug reports: PREFIX0001.png (640x480 in the
// exact palette colours) and PREFIX0001.txt (30 text rows read back through the font, then 30 rows of
// cell colours, each line 80 characters of UTF-8), numbered from 1 in the order they are taken.
// The prefix's folder is made when it is missing. Each file is put in place whole or not at all,
// and one that cannot be is an error naming it: a test must never read a cut-short snapshot.
#pragma once

#include <optional>
#include <string>

#include "platform/cell_recognition.h"
#include "platform/surface.h"

namespace molvekan {

// Writes the surface as a PNG. Throws std::runtime_error when the file cannot be written.
void writeSnapshotPng(const std::string& path, const Surface& surface);

class SnapshotSeries {
public:
    // Makes the prefix's folder when it is missing; throws std::runtime_error naming the folder
    // when it cannot be made.
    SnapshotSeries(std::optional<std::string> prefix, const Font& font);

    bool enabled() const { return prefix_.has_value(); }
    // Writes the next pair of files when snapshots were asked for. Throws std::runtime_error
    // naming the file that could not be written.
    void take(const Surface& surface);

private:
    std::optional<std::string> prefix_;
    CellRecognizer recognizer_;
    int taken_ = 0;
};

}  // namespace molvekan

// Snapshots of the surface for tests, documentation and bug reports: PREFIX0001.png (640x480 in the
// exact palette colours) and PREFIX0001.txt (30 text rows read back through the font, then 30 rows of
// cell colours, each line 80 characters of UTF-8), numbered from 1 in the order they are taken.
// The prefix's folder is made when it is missing. Each file is put in place whole or not at all,
// and one that cannot be is an error naming it: a test must never read a cut-short snapshot.
// Without a prefix nothing is prepared: no encoder, no reading of the cells.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/cell_recognition.h"
#include "platform/surface.h"

namespace molvekan {

// The surface as a PNG file's bytes (snapshot_png.h); throws std::runtime_error when it fails.
using PngEncoder = std::function<std::string(const Surface&)>;

class SnapshotSeries {
public:
    // Makes the prefix's folder when it is missing; throws std::runtime_error naming the folder
    // when it cannot be made. A prefix needs an encoder (std::invalid_argument without one).
    SnapshotSeries(std::optional<std::string> prefix, const Font& font, PngEncoder encodePng = {});

    bool enabled() const { return prefix_.has_value(); }
    // Writes the next pair of files when snapshots were asked for. Throws std::runtime_error
    // naming the file that could not be written.
    void take(const Surface& surface);

private:
    std::optional<std::string> prefix_;
    PngEncoder encodePng_;
    std::optional<CellRecognizer> recognizer_;  // only when snapshots are taken
    int taken_ = 0;
};

}  // namespace molvekan

// Putting a file in place whole or not at all: the contents go to a fresh file beside the target,
// created exclusively (so nothing already there is followed or overwritten), flushed to the disk
// (unless the caller only needs readers never to see half a file), then renamed over the target. On any failure the
// target is as it was and the fresh file is gone. A target that exists and is not a regular file (a folder, a link, a
// device) is left alone.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace molvekan {

// The message says in one line what failed and, where the system gave one, why.
struct FileReplacementError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ToDisk: the file and its rename reach the disk before the call returns, so that a power cut
// leaves the old file or the new one. InPlaceOnly: readers see the old file or the new one, whole.
enum class Durability { ToDisk, InPlaceOnly };

void replaceFile(const std::string& path, std::string_view contents, Durability durability = Durability::ToDisk);

}  // namespace molvekan

// Putting a file in place whole or not at all: the contents go to a fresh file in the target's
// folder, unnamed where the file system allows it (O_TMPFILE), else under a short name of its own
// created exclusively (so nothing already there is followed or overwritten); it is flushed to the
// disk (unless the caller only needs readers never to see half a file) and then renamed over the
// target, whose permissions (and owner, where permitted) it keeps. On any failure the target is as
// it was and the fresh file is gone, also when a signal ends the run meanwhile. A target that
// exists and is not a regular file (a folder, a link, a device) is left alone.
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

// Putting files in place whole or not at all: the contents go to a fresh file in the target's
// folder, unnamed where the file system allows it (O_TMPFILE), else under the name of this writer
// for that target (fresh_file_names.h), created exclusively (so nothing already there is followed
// or overwritten); it is flushed to the disk (unless the caller only needs readers never to see
// half a file) and then renamed over the target, whose permissions (and owner, where permitted) it
// keeps. On any failure the target is as it was and the fresh file is gone, also when a signal
// ends the run meanwhile; a kill that no handler sees leaves at most the one fresh file of this
// writer, which the next write of that target removes. A target that exists and is not a regular
// file (a folder, a link, a device) is left alone.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace molvekan {

// The message says in one line what failed and, where the system gave one, why.
struct FileReplacementError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ToDisk: the file and its rename reach the disk before the call returns, so that a power cut
// leaves the old file or the new one. InPlaceOnly: readers see the old file or the new one, whole.
enum class Durability { ToDisk, InPlaceOnly };

void replaceFile(const std::string& path, std::string_view contents, Durability durability = Durability::ToDisk);

struct FileContents {
    std::string path;
    std::string_view contents;
};

// The files of one pass put in place together, each as replaceFile does: all are written, then
// each is flushed and renamed over its target, then each folder is flushed to the disk once. One
// that fails does not keep the others from their place. A target named twice gets the last
// contents. Returns, in the order given, why each file was not put in place; nothing where it was.
std::vector<std::optional<std::string>> replaceFiles(const std::vector<FileContents>& files,
                                                     Durability durability = Durability::ToDisk);

}  // namespace molvekan

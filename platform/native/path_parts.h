// The parts of a path as the program's file handling takes them apart: the folder it names a file
// in, and the file's own name. Plain text work on "/"; nothing here looks at the file system.
#pragma once

#include <string>

namespace molvekan {

// "/usr/bin" for "/usr/bin/molvekan", "/" for "/molvekan", "." for "molvekan".
inline std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "marks.gpx" for "/boat/marks.gpx" and for "marks.gpx".
inline std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace molvekan

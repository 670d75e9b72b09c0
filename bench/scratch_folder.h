// A fresh folder for a benchmark's files, made beside the benchmark program (in the build tree),
// so that the figures are those of the file system the program is built on, not of a
// memory-backed /tmp; removed with what it holds at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace molvekan::bench {

class ScratchFolder {
public:
    ScratchFolder() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::read_symlink("/proc/self/exe").parent_path() / "scratch-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !path_.empty(); }
    std::string operator/(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace molvekan::bench

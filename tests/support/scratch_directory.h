// A fresh, empty directory of its own for one test, removed with everything in it at the end; the
// names it holds can be listed to show that nothing was left behind.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace molvekan::testing {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::set<std::string> names() const;

private:
    std::filesystem::path path_;
};

}  // namespace molvekan::testing

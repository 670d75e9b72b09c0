/*
 * Makes a uniquely named directory under the system's temporary one and removes it when the object
 * goes.
 */
#include "tests/support/scratch_directory.h"

#include <stdlib.h>

#include <stdexcept>

namespace molvekan::testing {

ScratchDirectory::ScratchDirectory() {
    // mkdtemp writes the chosen name over the X's in place, so this must be a writable string, and
    // it is the real path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "molvekan-scratch-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> ScratchDirectory::names() const {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) out.insert(entry.path().filename().string());
    return out;
}

}  // namespace molvekan::testing

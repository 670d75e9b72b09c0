// socat's two ends of a pseudo-terminal pair, as links in a folder: a serial line whose far end
// the test writes or reads. Ended (and waited for) at the end, or earlier to pull the line away.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "tests/support/scratch_directory.h"

namespace molvekan::testing {

class SerialPair {
public:
    explicit SerialPair(const ScratchDirectory& dir);
    ~SerialPair() { end(); }
    SerialPair(const SerialPair&) = delete;
    SerialPair& operator=(const SerialPair&) = delete;

    const std::filesystem::path& line() const { return line_; }
    const std::filesystem::path& farEnd() const { return far_; }
    // Ends socat: both ends of the line go away.
    void end();

private:
    std::filesystem::path line_;
    std::filesystem::path far_;
    pid_t pid_ = -1;
};

}  // namespace molvekan::testing

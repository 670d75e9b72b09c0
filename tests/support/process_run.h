// Runs a child process as a script would: the given bytes on its standard input, standard output
// and standard error collected. All three pipes are served together, so a child that writes much
// to either stream, or reads much before it writes, never waits on the test and the test never
// waits on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace molvekan::testing {

struct ProcessResult {
    int exitStatus = -1;  // 128 plus the signal's number when a signal ended the child
    std::string standardOutput;
    std::string standardError;
};

// Where the child's standard output goes.
enum class StandardOutput {
    Pipe,        // read back into ProcessResult::standardOutput
    ReaderGone,  // a pipe whose reader closed before the child wrote
    FullDisk,    // /dev/full: every write fails with "No space left on device"
    Closed,      // no descriptor 1 at all
};

struct ProcessOptions {
    StandardOutput output = StandardOutput::Pipe;
    // Caps every file the child writes, as a full disk would: writes beyond it fail with EFBIG.
    std::optional<std::uint64_t> fileSizeLimit{};
    // A child still running after this many seconds is ended by SIGALRM; 0 is no limit.
    unsigned timeLimitSeconds = 0;
    // The write that crosses the file size limit raises SIGXFSZ with its default action, which ends
    // the child in the middle of that write, as any signal arriving just then would.
    bool endAtFileSizeLimit = false;
};

// argv[0] is the program, searched on PATH when it names no folder; environment entries are
// "NAME=value". Input the child does not read is dropped when it ends.
ProcessResult runProcess(const std::vector<std::string>& argv, std::string_view input,
                         const std::vector<std::string>& environment, const ProcessOptions& options = {});

}  // namespace molvekan::testing

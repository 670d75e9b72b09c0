// Runs the built program as a user's script would: keys on standard input, the headless display,
// snapshots into a fresh directory; collects standard output, the exit status and the snapshots.
// Also runs the outside tools that read the program's files back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process_run.h"

namespace molvekan::testing {

struct ProgramRun {
    ProgramRun() = default;
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ProgramRun(ProgramRun&&) = default;
    ~ProgramRun();  // removes the snapshot directory

    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
    std::filesystem::path snapshotDirectory;
    std::vector<std::string> snapshotTexts;  // s0001.txt, s0002.txt, ... in order

    // Row 1..30 of a snapshot's text form (1-based snapshot number).
    std::string row(std::size_t snapshot, int row) const;
};

// The test's own environment with entries added or replaced, as NAME=VALUE strings.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra);

struct RunOptions {
    std::map<std::string, std::string> environment{};  // added to the inherited one, or replacing
    StandardOutput output = StandardOutput::Pipe;
    // Caps every file the program writes, as a full disk would (writes beyond it fail).
    std::optional<std::uint64_t> fileSizeLimit{};
    std::vector<std::string> arguments{};  // the command line after the program's name
    bool endAtFileSizeLimit = false;       // the write beyond the limit ends the run by SIGXFSZ
};

// Standard input is a pipe holding `keys`. A program still running after 30 seconds is ended by
// SIGALRM, so that a hang fails its test instead of stalling the suite.
ProgramRun runProgramWith(const std::string& keys, const RunOptions& options);

ProgramRun runProgramHeadless(const std::string& keys, const std::map<std::string, std::string>& environment = {},
                              std::optional<std::uint64_t> fileSizeLimit = std::nullopt);

using ToolRun = ProcessResult;

// Runs a program found on PATH with these arguments (no shell), standard input empty or the given text.
ToolRun runTool(const std::vector<std::string>& arguments, std::string_view input = "");

}  // namespace molvekan::testing

/*
 * Runs the program with the headless display and a snapshot prefix in a new directory, then
 * collects its output and its numbered snapshot texts. The snapshots are read only after
 * runProcess has seen the child end, so none is still being written by it. The directory belongs
 * to the ProgramRun and goes with it, so a test must keep that object while it reads files there.
 */
#include "tests/support/program_runner.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <sstream>

#include "tests/support/process_run.h"
#include "tests/support/test_text.h"

extern char** environ;

namespace molvekan::testing {
namespace {

constexpr unsigned kLongestRunSeconds = 30;

std::filesystem::path freshDirectory() {
    static std::atomic<int> counter{0};
    // The process number keeps test processes apart and the counter keeps the runs of one process
    // apart: the first run of process 1234 gets molvekan-run-1234-0.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("molvekan-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A directory left by an earlier process of the same number would add its old snapshots to
    // this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
    // A map holds one value a name, so an added entry replaces the inherited one instead of
    // standing beside it.
    std::map<std::string, std::string> all;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Split at the first equals sign, since a value may contain more: A=b=c gives the name A
        // and the value b=c.
        const auto eq = entry.find('=');
        if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : extra) all[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : all) out.push_back(name + "=" + value);
    return out;
}

ProgramRun::~ProgramRun() {
    std::error_code ignored;
    // The error code form reports a failed removal without throwing, which would end the test
    // process from a destructor.
    if (!snapshotDirectory.empty()) std::filesystem::remove_all(snapshotDirectory, ignored);
}

std::string ProgramRun::row(std::size_t snapshot, int r) const {
    // Snapshot 1 is at index 0. Number 0 wraps to the largest index, so at() throws for it as for
    // a number too high.
    std::stringstream lines(snapshotTexts.at(snapshot - 1));
    std::string line;
    for (int i = 0; i < r; ++i) std::getline(lines, line);
    return line;
}

ProgramRun runProgramWith(const std::string& keys, const RunOptions& options) {
    ProgramRun run;
    run.snapshotDirectory = freshDirectory();
    std::map<std::string, std::string> settings{{"MOLVEKAN_DISPLAY", "headless"},
                                                {"MOLVEKAN_SNAPSHOT", (run.snapshotDirectory / "s").string()}};
    // Applied after the defaults, so a test can replace the display setting too.
    for (const auto& [name, value] : options.environment) settings[name] = value;
    std::vector<std::string> commandLine{MOLVEKAN_BINARY};
    commandLine.insert(commandLine.end(), options.arguments.begin(), options.arguments.end());
    ProcessResult child =
        runProcess(commandLine, keys, environmentWith(settings),
                   {options.output, options.fileSizeLimit, kLongestRunSeconds, options.endAtFileSizeLimit});
    run.exitStatus = child.exitStatus;
    run.standardOutput = std::move(child.standardOutput);
    run.standardError = std::move(child.standardError);
    // The first missing number ends the search: with s0001.txt and s0003.txt, only the first is
    // collected.
    for (int n = 1;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "s%04d.txt", n);
        const auto path = run.snapshotDirectory / name;
        if (!std::filesystem::exists(path)) break;
        run.snapshotTexts.push_back(readFile(path).value_or(""));
    }
    return run;
}

ProgramRun runProgramHeadless(const std::string& keys, const std::map<std::string, std::string>& environment,
                              std::optional<std::uint64_t> fileSizeLimit) {
    return runProgramWith(keys, {environment, StandardOutput::Pipe, fileSizeLimit, {}});
}

ToolRun runTool(const std::vector<std::string>& arguments, std::string_view input) {
    return runProcess(arguments, input, environmentWith({}));
}

}  // namespace molvekan::testing

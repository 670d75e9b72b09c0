#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <sstream>
#include <stdexcept>

#include "tests/support/test_text.h"

extern char** environ;

namespace molvekan::testing {
namespace {

std::string readAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
    return out;
}

std::filesystem::path freshDirectory() {
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("molvekan-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<std::string> environmentFor(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> all;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : extra) all[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : all) out.push_back(name + "=" + value);
    return out;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// In the child: a write beyond the limit fails with EFBIG instead of ending the process.
void limitFileSize(std::optional<std::uint64_t> limit) {
    if (!limit) return;
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap{static_cast<rlim_t>(*limit), static_cast<rlim_t>(*limit)};
    ::setrlimit(RLIMIT_FSIZE, &cap);
}

// Runs the program with `input` on a pipe as standard input; PATH is searched for it.
ToolRun runChild(std::vector<std::string> arguments, std::vector<std::string> environment, const std::string& input,
                 std::optional<std::uint64_t> fileSizeLimit = std::nullopt) {
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        limitFileSize(fileSizeLimit);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The input of a test is far smaller than a pipe's buffer, so writing it first cannot block.
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    ToolRun run;
    run.standardOutput = readAll(out[0]);
    run.standardError = readAll(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace

ProgramRun::~ProgramRun() {
    std::error_code ignored;
    if (!snapshotDirectory.empty()) std::filesystem::remove_all(snapshotDirectory, ignored);
}

std::string ProgramRun::row(std::size_t snapshot, int r) const {
    std::stringstream lines(snapshotTexts.at(snapshot - 1));
    std::string line;
    for (int i = 0; i < r; ++i) std::getline(lines, line);
    return line;
}

ProgramRun runProgramHeadless(const std::string& keys, const std::map<std::string, std::string>& environment,
                              std::optional<std::uint64_t> fileSizeLimit) {
    ProgramRun run;
    run.snapshotDirectory = freshDirectory();
    std::map<std::string, std::string> settings{{"MOLVEKAN_DISPLAY", "headless"},
                                                {"MOLVEKAN_SNAPSHOT", (run.snapshotDirectory / "s").string()}};
    for (const auto& [name, value] : environment) settings[name] = value;
    ToolRun child = runChild({MOLVEKAN_BINARY}, environmentFor(settings), keys, fileSizeLimit);
    run.exitStatus = child.exitStatus;
    run.standardOutput = std::move(child.standardOutput);
    run.standardError = std::move(child.standardError);
    for (int n = 1;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "s%04d.txt", n);
        const auto path = run.snapshotDirectory / name;
        if (!std::filesystem::exists(path)) break;
        run.snapshotTexts.push_back(readFile(path).value_or(""));
    }
    return run;
}

ToolRun runTool(const std::vector<std::string>& arguments) { return runChild(arguments, environmentFor({}), ""); }

}  // namespace molvekan::testing

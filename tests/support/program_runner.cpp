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

constexpr unsigned kLongestRunSeconds = 30;

// What the child is given besides its arguments and environment.
struct ChildSetup {
    StandardOutput output = StandardOutput::Pipe;
    std::optional<std::uint64_t> fileSizeLimit;
};

void setSignal(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigaction(signal, &action, nullptr);
}

// In the child (async-signal-safe calls only): where standard output goes.
void connectStandardOutput(StandardOutput output, int pipeWriteEnd) {
    switch (output) {
        case StandardOutput::Pipe:
        case StandardOutput::ReaderGone: ::dup2(pipeWriteEnd, STDOUT_FILENO); break;
        case StandardOutput::FullDisk: {
            const int full = ::open("/dev/full", O_WRONLY);
            ::dup2(full, STDOUT_FILENO);
            ::close(full);
            break;
        }
        case StandardOutput::Closed: ::close(STDOUT_FILENO); break;
    }
}

// In the child: a write beyond the limit fails with EFBIG instead of ending the process.
void limitFileSize(std::optional<std::uint64_t> limit) {
    if (!limit) return;
    setSignal(SIGXFSZ, SIG_IGN);
    const rlimit cap{static_cast<rlim_t>(*limit), static_cast<rlim_t>(*limit)};
    ::setrlimit(RLIMIT_FSIZE, &cap);
}

[[noreturn]] void startChild(char** argv, char** envp, const ChildSetup& setup, const int (&in)[2],
                             const int (&out)[2], const int (&err)[2]) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    connectStandardOutput(setup.output, out[1]);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
        if (fd > STDERR_FILENO) ::close(fd);
    }
    // The program starts as a shell would start it, whatever the test runner left set.
    setSignal(SIGPIPE, SIG_DFL);
    limitFileSize(setup.fileSizeLimit);
    ::alarm(kLongestRunSeconds);
    ::execvpe(argv[0], argv, envp);
    ::_exit(127);
}

// Runs the program with `input` on a pipe as standard input; PATH is searched for it.
ToolRun runChild(std::vector<std::string> arguments, std::vector<std::string> environment, const std::string& input,
                 const ChildSetup& setup = {}) {
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    // A child that ends before taking all its input must not end the test by SIGPIPE.
    setSignal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) startChild(argv.data(), envp.data(), setup, in, out, err);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // Before any input is written, so that the reader is gone by the time the program writes.
    if (setup.output == StandardOutput::ReaderGone) ::close(out[0]);
    // The input of a test is far smaller than a pipe's buffer, so writing it first cannot block.
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    ToolRun run;
    if (setup.output != StandardOutput::ReaderGone) {
        run.standardOutput = readAll(out[0]);
        ::close(out[0]);
    }
    run.standardError = readAll(err[0]);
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

ProgramRun runProgramWith(const std::string& keys, const RunOptions& options) {
    ProgramRun run;
    run.snapshotDirectory = freshDirectory();
    std::map<std::string, std::string> settings{{"MOLVEKAN_DISPLAY", "headless"},
                                                {"MOLVEKAN_SNAPSHOT", (run.snapshotDirectory / "s").string()}};
    for (const auto& [name, value] : options.environment) settings[name] = value;
    ToolRun child = runChild({MOLVEKAN_BINARY}, environmentFor(settings), keys, {options.output, options.fileSizeLimit});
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

ProgramRun runProgramHeadless(const std::string& keys, const std::map<std::string, std::string>& environment,
                              std::optional<std::uint64_t> fileSizeLimit) {
    return runProgramWith(keys, {environment, StandardOutput::Pipe, fileSizeLimit});
}

ToolRun runTool(const std::vector<std::string>& arguments) { return runChild(arguments, environmentFor({}), ""); }

}  // namespace molvekan::testing

#include "tests/support/process_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace molvekan::testing {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe makePipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    return Pipe{fds[0], fds[1]};
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A write beyond the limit fails with EFBIG instead of ending the process, unless it is to end it.
void limitFileSize(std::optional<std::uint64_t> limit, bool endAtLimit) {
    if (!limit) return;
    std::signal(SIGXFSZ, endAtLimit ? SIG_DFL : SIG_IGN);
    const rlimit cap{static_cast<rlim_t>(*limit), static_cast<rlim_t>(*limit)};
    ::setrlimit(RLIMIT_FSIZE, &cap);
}

// In the child: where standard output goes.
void connectStandardOutput(StandardOutput output, const Pipe& out) {
    switch (output) {
        case StandardOutput::Pipe:
        case StandardOutput::ReaderGone: ::dup2(out.write, STDOUT_FILENO); break;
        case StandardOutput::FullDisk: {
            const int full = ::open("/dev/full", O_WRONLY);
            ::dup2(full, STDOUT_FILENO);
            ::close(full);
            break;
        }
        case StandardOutput::Closed: ::close(STDOUT_FILENO); break;
    }
}

// Only async-signal-safe calls between fork and exec: everything is prepared before.
[[noreturn]] void becomeChild(const Pipe& in, const Pipe& out, const Pipe& err, char* const* argv, char* const* envp,
                              const ProcessOptions& options) {
    std::signal(SIGPIPE, SIG_DFL);  // the test ignores it; the child must see its own default
    ::dup2(in.read, STDIN_FILENO);
    ::dup2(err.write, STDERR_FILENO);
    connectStandardOutput(options.output, out);
    limitFileSize(options.fileSizeLimit, options.endAtFileSizeLimit);
    if (options.timeLimitSeconds > 0) ::alarm(options.timeLimitSeconds);
    ::execvpe(argv[0], argv, envp);
    ::_exit(127);
}

// Reads what is there; closes the end when the child has closed its own.
void readSome(int& fd, std::string& into) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        closeFd(fd);
    }
}

// Writes what the pipe takes; closes the end when all is written or the child reads no more.
void writeSome(int& fd, std::string_view& rest) {
    const ssize_t put = ::write(fd, rest.data(), rest.size());
    if (put > 0) rest.remove_prefix(static_cast<std::size_t>(put));
    if (rest.empty() || (put < 0 && errno != EINTR && errno != EAGAIN)) closeFd(fd);
}

int exitStatusOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, std::string_view input,
                         const std::vector<std::string>& environment, const ProcessOptions& options) {
    // A child that ends before it has read all its input must not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment;
    const std::vector<char*> argp = pointersTo(args);
    const std::vector<char*> envp = pointersTo(env);
    Pipe in = makePipe();
    Pipe out = makePipe();
    Pipe err = makePipe();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) becomeChild(in, out, err, argp.data(), envp.data(), options);
    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    // Before any input is written, so that the reader is gone by the time the child writes.
    if (options.output != StandardOutput::Pipe) closeFd(out.read);
    ::fcntl(in.write, F_SETFL, O_NONBLOCK);
    if (input.empty()) closeFd(in.write);

    ProcessResult result;
    while (in.write >= 0 || out.read >= 0 || err.read >= 0) {
        pollfd fds[] = {{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll");
        }
        if (fds[0].revents != 0) writeSome(in.write, input);
        if (fds[1].revents != 0) readSome(out.read, result.standardOutput);
        if (fds[2].revents != 0) readSome(err.read, result.standardError);
    }
    result.exitStatus = exitStatusOf(child);
    return result;
}

}  // namespace molvekan::testing

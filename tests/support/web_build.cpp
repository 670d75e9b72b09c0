/*
 * Names files under a web build directory fixed at compile time, and runs Node as a child process.
 * The child writes to a log in a scratch directory, which the parent reads only after the child
 * has ended, so no pipe can fill up and stall it.
 */
#include "tests/support/web_build.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {

std::filesystem::path webBuildDirectory() { return MOLVEKAN_WEB_BUILD_DIR; }
std::filesystem::path webPage() { return webBuildDirectory() / "molvekan.html"; }
std::filesystem::path webArithmeticProbe() { return webBuildDirectory() / "molvekan_cross_build_probe.js"; }

NodeRun runNode(const std::vector<std::string>& arguments) {
    NodeRun run;
    const ScratchDirectory scratch;
    const std::filesystem::path log = scratch / "output.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        std::vector<std::string> all{"node"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of all, which must therefore be complete before the
        // first is taken.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp("node", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as in a shell: SIGKILL (9) gives 137.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = readFile(log).value_or("");
    return run;
}

}  // namespace molvekan::testing

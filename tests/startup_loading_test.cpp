// What a run maps besides the program: the libraries behind snapshots (libpng) and the measuring
// of marks (GeographicLib) only where they are asked for, so that the start of every other run
// loads and binds nothing it does not need. Each run is held at its closing prompt, after its
// pass has been handed on, and its mappings read there: nothing a run loads is let go before it
// ends, so what is not mapped then was not mapped at its first prompt either. The mathematics
// library, which every pass needs, is read at the first prompt of a run in a terminal, and again
// once the pass has been computed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/eventually.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"
#include "tests/support/tmux_run.h"

namespace molvekan::testing {
namespace {

// The program, headless, given the keys of a whole pass but the closing Enter; its mappings once
// the card has been written, and then the Enter that ends it.
std::string mappingsAtTheClosingPrompt(const std::vector<std::string>& arguments, const ScratchDirectory& dir) {
    int keys[2];
    if (::pipe(keys) != 0) return "(no pipe)";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, keys[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, keys[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{MOLVEKAN_BINARY, "--display=headless", "--card=" + (dir / "card.txt").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::vector<std::string> environment = environmentWith({});
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(keys[0]);
    if (spawned != 0) return "(not started)";
    const std::string pass = "54\n0\n10\n0\n0\n1\nj\n";
    EXPECT_EQ(::write(keys[1], pass.data(), pass.size()), static_cast<ssize_t>(pass.size()));
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(dir / "card.txt"); }));
    const std::string mappings = readFile("/proc/" + std::to_string(pid) + "/maps").value_or("");
    EXPECT_EQ(::write(keys[1], "\n", 1), 1);
    ::close(keys[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return mappings;
}

bool maps(const std::string& mappings, const std::string& library) {
    return mappings.find("/" + library) != std::string::npos;
}

// GeographicLib is mapped only where the system has no archive of it to take its code from.
TEST(StartupLoadingTest, ARunWithoutSnapshotsMapsNeitherThePngLibraryNorTheGeodesicOne) {
    const ScratchDirectory dir;
    const std::string mappings = mappingsAtTheClosingPrompt({}, dir);
    ASSERT_TRUE(maps(mappings, "molvekan")) << mappings;
    EXPECT_FALSE(maps(mappings, "libpng")) << mappings;
    EXPECT_FALSE(maps(mappings, "molvekan-png-writer.so")) << mappings;
    if (MOLVEKAN_GEODESIC_LINKED_IN) {
        EXPECT_FALSE(maps(mappings, "libGeographicLib")) << mappings;
    }
    EXPECT_NE(readFile(dir / "card.txt").value_or("").find("MARK1"), std::string::npos) << "the marks were measured";
}

// Where the program loads libm at the first call of one of its functions; elsewhere (under the
// sanitizers) it maps libm from its start.
TEST_F(TerminalTmuxTest, AtItsFirstPromptTheProgramMapsNoMathematicsLibraryAndLoadsItForThePass) {
    if (!MOLVEKAN_LIBM_LOADED_LATE) GTEST_SKIP() << "this build maps libm from its start";
    const TmuxRun run(RunSetup{});
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[0].row, kEntryPrompts[0].column)) << run.dump();
    const std::string maps = "/proc/" + std::to_string(run.programPid()) + "/maps";
    const std::string atTheFirstPrompt = readFile(maps).value_or("");
    ASSERT_TRUE(molvekan::testing::maps(atTheFirstPrompt, "molvekan")) << atTheFirstPrompt;
    EXPECT_FALSE(molvekan::testing::maps(atTheFirstPrompt, "libm.so")) << atTheFirstPrompt;
    ASSERT_NO_FATAL_FAILURE(confirmAll(run, {"54", "0", "10", "0", "0", "1"}));
    EXPECT_EQ(run.cells(14, 40, 79), "(1)   54 °   1.00 ' N    10 °   0.00 ' E") << run.dump();
    const std::string afterThePass = readFile(maps).value_or("");
    EXPECT_TRUE(molvekan::testing::maps(afterThePass, "libm.so")) << afterThePass;
    run.press("Enter");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
}

TEST(StartupLoadingTest, SnapshotsLoadThePngWriterWithItsLibrary) {
    const ScratchDirectory dir;
    const std::string mappings = mappingsAtTheClosingPrompt({"--snapshot=" + (dir / "s").string()}, dir);
    EXPECT_TRUE(maps(mappings, "molvekan-png-writer.so")) << mappings;
    EXPECT_TRUE(maps(mappings, "libpng")) << mappings;
    EXPECT_TRUE(std::filesystem::exists(dir / "s0001.png"));
}

// A program installed without its PNG writer runs as ever, but a run that asks for snapshots
// cannot start, and says which file is missing.
TEST(StartupLoadingTest, WithoutThePngWriterOnlyRunsThatAskForSnapshotsFailToStart) {
    const ScratchDirectory dir;
    const std::filesystem::path alone = dir / "molvekan";
    std::filesystem::copy_file(MOLVEKAN_BINARY, alone);
    const std::string keys = "54\n0\n10\n0\n0\n1\nj\n\n";
    const ToolRun plain = runProcess({alone.string(), "--display=headless"}, keys, environmentWith({}));
    EXPECT_EQ(plain.exitStatus, 0) << plain.standardError;
    const ToolRun snapshots = runProcess({alone.string(), "--display=headless", "--snapshot=" + (dir / "s").string()},
                                         keys, environmentWith({}));
    EXPECT_EQ(snapshots.exitStatus, 255);
    EXPECT_EQ(snapshots.standardError,
              "molvekan: snapshots: the PNG writer molvekan-png-writer.so is not installed beside the program\n");
}

}  // namespace
}  // namespace molvekan::testing

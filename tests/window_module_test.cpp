// The window display lives in a module of its own that is loaded only when a window opens, and
// the marks file reader with libxml2 in one that only the relay loads: the libraries a run has
// mapped (/proc/PID/maps) in the terminal, headless and in a window, and runs
// with the SDL2 library hidden from the loader (a private mount namespace in which /dev/null is
// bind-mounted over it), which still run in the terminal and refuse the window in one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/eventually.h"
#include "tests/support/process_run.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"
#include "tests/support/tmux_run.h"
#include "tests/support/x_server.h"

namespace molvekan::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string mappedFiles(pid_t pid) { return readFile("/proc/" + std::to_string(pid) + "/maps").value_or(""); }

bool mapsSdl(const std::string& maps) {
    return maps.find("libSDL2") != std::string::npos || maps.find("molvekan-window.so") != std::string::npos;
}

bool mapsXmlReader(const std::string& maps) {
    return maps.find("libxml2") != std::string::npos || maps.find("molvekan-marks-reader.so") != std::string::npos;
}

// The SDL2 library the window module loads, as the loader finds it.
std::optional<fs::path> sdlLibrary() {
    const fs::path module = fs::path(MOLVEKAN_BINARY).parent_path() / "molvekan-window.so";
    const ToolRun ldd = runTool({"ldd", module.string()});
    const std::size_t name = ldd.standardOutput.find("libSDL2-2.0.so.0 => ");
    if (name == std::string::npos) return std::nullopt;
    const std::size_t start = ldd.standardOutput.find("=> ", name) + 3;
    const std::string path = ldd.standardOutput.substr(start, ldd.standardOutput.find(' ', start) - start);
    return fs::canonical(path);
}

// A pipe whose write end the test holds, so that a program reading it waits for keys.
class HeldInput {
public:
    HeldInput() {
        if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~HeldInput() {
        for (const int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;
    int readEnd() const { return fds_[0]; }

private:
    int fds_[2];
};

TEST(WindowModuleTest, ATerminalRunMapsNeitherSdlNorTheMarksReader) {
    RunSetup setup;
    setup.environment = "COLORTERM=truecolor DISPLAY=";
    TmuxRun run(setup);
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[0].row, kEntryPrompts[0].column)) << run.dump();
    const std::string maps = mappedFiles(run.programPid());
    ASSERT_NE(maps.find("molvekan"), std::string::npos) << "no maps of the program read";
    EXPECT_FALSE(mapsSdl(maps)) << maps;
    EXPECT_FALSE(mapsXmlReader(maps)) << maps;
}

TEST(WindowModuleTest, AHeadlessRunMapsNeitherSdlNorTheMarksReaderEvenOnADesktop) {
    ScratchDirectory dir;
    HeldInput input;
    ChildProcess program({MOLVEKAN_BINARY, "--display=headless", "--snapshot=" + (dir / "s").string()},
                         {{"DISPLAY", ":0"}}, input.readEnd());
    ASSERT_TRUE(eventually([&] { return fs::exists(dir / "s0001.txt"); })) << program.standardError();
    const std::string maps = mappedFiles(program.pid());
    EXPECT_FALSE(mapsSdl(maps)) << maps;
    EXPECT_FALSE(mapsXmlReader(maps)) << maps;
}

// The check above can fail: a run in a window maps the module and SDL2.
TEST(WindowModuleTest, AWindowRunMapsTheModuleAndSdl) {
    XServer x(1280, 1024);
    ASSERT_TRUE(x.running());
    HeldInput input;
    ChildProcess program({MOLVEKAN_BINARY, "--display=window"}, {{"DISPLAY", x.display()}}, input.readEnd());
    EXPECT_TRUE(eventually([&] { return mapsSdl(mappedFiles(program.pid())); })) << program.standardError();
}

// Runs the program with the SDL2 library replaced by an empty file for it alone.
class WithoutSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<fs::path> library = sdlLibrary();
        ASSERT_TRUE(library) << "the window module links no SDL2";
        if (runTool({"unshare", "--mount", "true"}).exitStatus != 0)
            GTEST_SKIP() << "no private mount namespace can be made here (needs root)";
        std::ofstream(wrapper_) << "#!/bin/sh\n"
                                << "exec unshare --mount sh -c 'mount --bind /dev/null \"$0\" && exec \"$@\"' "
                                << library->string() << " \"$@\"\n";
        fs::permissions(wrapper_, fs::perms::owner_all);
    }

    ScratchDirectory dir_;
    const fs::path wrapper_ = dir_ / "without-sdl.sh";
};

TEST_F(WithoutSdlTest, AskedForAWindowTheProgramSaysInOneLineThatItNeedsSdl) {
    const ProcessResult result =
        runProcess({wrapper_.string(), MOLVEKAN_BINARY, "--display=window"}, "", environmentWith({{"DISPLAY", ":0"}}));
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(result.standardError.find("molvekan: cannot show the window: the window needs the SDL2 library"), 0u)
        << result.standardError;
    EXPECT_EQ(result.standardError.find('\n', 1), result.standardError.size() - 1) << result.standardError;
}

TEST_F(WithoutSdlTest, OnADesktopTheProgramRunsInTheTerminal) {
    // The environment goes before the program's name on the env command line: the wrapper runs it.
    RunSetup setup;
    setup.environment = "COLORTERM=truecolor MOLVEKAN_DISPLAY= DISPLAY=:0 " + wrapper_.string();
    TmuxRun run(setup);
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[0].row, kEntryPrompts[0].column)) << run.dump();
    EXPECT_FALSE(mapsSdl(mappedFiles(run.programPid())));
    run.type("54\r");
    EXPECT_TRUE(run.waitForPrompt(kEntryPrompts[1].row, kEntryPrompts[1].column)) << run.dump();
}

TEST_F(WithoutSdlTest, HeadlessRunsAsBefore) {
    const ProcessResult result = runProcess({wrapper_.string(), MOLVEKAN_BINARY, "--display=headless"},
                                            "54\n0\n10\n0\n0\n1\nj\n\n", environmentWith({{"DISPLAY", ":0"}}));
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
}

}  // namespace
}  // namespace molvekan::testing

// `cmake --install` of this build into a scratch DESTDIR under /usr: the files it puts in place,
// the manual page lint-clean and shown by man, the desktop entry valid, and the installed program
// running the first worked example from there, with its window module found beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/process_run.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

namespace fs = std::filesystem;

// These three constants are set in this order before any test runs, and the window module's check
// needs the build directory already set.
const fs::path kBuildDir = fs::path(MOLVEKAN_BINARY).parent_path();
// Whether the window module was built decides what is expected, so a build without it still
// passes; the web page is handled the same way.
const bool kHasWindowModule = fs::exists(kBuildDir / "molvekan-window.so");
const bool kHasWebPage = fs::exists(fs::path(MOLVEKAN_WEB_BUILD_DIR) / "molvekan.html");

// Paths are relative to the scratch root, with no leading slash, to match what fs::relative gives.
// There are 17 in every build: 7 fixed, 8 icon sizes and 2 modules. The window module and the web
// page add one each.
std::set<std::string> expectedFiles() {
    std::set<std::string> files{"usr/bin/molvekan",
                                "usr/share/man/man1/molvekan.1.gz",
                                "usr/share/applications/molvekan.desktop",
                                "usr/share/icons/hicolor/scalable/apps/molvekan.svg",
                                "usr/share/doc/molvekan/README.md",
                                "usr/share/doc/molvekan/copyright",
                                "usr/share/doc/molvekan/changelog.gz"};
    for (const int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        // The size goes into the directory and not the file name: 16 gives
        // usr/share/icons/hicolor/16x16/apps/molvekan.png.
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        files.insert("usr/share/icons/hicolor/" + square + "/apps/molvekan.png");
    }
    files.insert("usr/lib/molvekan/molvekan-marks-reader.so");
    files.insert("usr/lib/molvekan/molvekan-png-writer.so");
    if (kHasWindowModule) files.insert("usr/lib/molvekan/molvekan-window.so");
    if (kHasWebPage) files.insert("usr/share/molvekan/molvekan.html");
    return files;
}

// One install for every test of the suite.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new ScratchDirectory;
        // DESTDIR goes in front of the prefix, so /usr/bin/molvekan lands in usr/bin/molvekan
        // below the scratch root and the machine's own /usr is left alone.
        install_ = new ToolRun(runProcess({"cmake", "--install", kBuildDir.string(), "--prefix", "/usr"}, "",
                                          environmentWith({{"DESTDIR", root_->path().string()}})));
    }
    static void TearDownTestSuite() {
        delete install_;
        delete root_;
    }
    // A fatal failure here keeps the test body from running, so a failed install shows cmake's own
    // error instead of a string of missing files.
    void SetUp() override { ASSERT_EQ(install_->exitStatus, 0) << install_->standardError; }

    // The name must be relative: joining a path that starts with a slash would drop the root and
    // point at the machine's own files.
    static fs::path installed(const std::string& name) { return root_->path() / name; }

    // Static, because GoogleTest makes a new fixture object for each test while the install is
    // shared.
    static inline ScratchDirectory* root_ = nullptr;
    static inline ToolRun* install_ = nullptr;
};

TEST_F(InstallTest, PutsInPlaceExactlyTheExpectedFiles) {
    std::set<std::string> files;
    // Comparing whole sets makes a stray file fail as surely as a missing one. Directories are
    // passed over, so an empty one goes unnoticed.
    for (const auto& entry : fs::recursive_directory_iterator(root_->path()))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root_->path()).string());
    EXPECT_EQ(files, expectedFiles());
    EXPECT_EQ(fs::status(installed("usr/bin/molvekan")).permissions() & fs::perms::others_exec, fs::perms::others_exec);
}

TEST_F(InstallTest, TheManualPageIsLintCleanAndShownByMan) {
    const ToolRun lint =
        runTool({"mandoc", "-T", "lint", "-W", "warning", installed("usr/share/man/man1/molvekan.1.gz").string()});
    EXPECT_EQ(lint.exitStatus, 0);
    EXPECT_EQ(lint.standardOutput + lint.standardError, "");
    // The manual path keeps man from finding a page installed on the machine, cat stands in for an
    // interactive pager, and the fixed width keeps line breaks from depending on the terminal.
    const ToolRun man = runProcess({"man", "--manpath=" + installed("usr/share/man").string(), "molvekan"}, "",
                                   environmentWith({{"MANPAGER", "cat"}, {"PAGER", "cat"}, {"MANWIDTH", "80"}}));
    EXPECT_EQ(man.exitStatus, 0) << man.standardError;
    EXPECT_NE(man.standardOutput.find("lay out an Olympic-trapezoid sailing course"), std::string::npos)
        << man.standardOutput;
}

TEST_F(InstallTest, TheDesktopEntryIsValid) {
    const ToolRun check = runTool({"desktop-file-validate", installed("usr/share/applications/molvekan.desktop")});
    EXPECT_EQ(check.exitStatus, 0);
    // The validator can print warnings and still exit with 0, so its silence is checked as well.
    EXPECT_EQ(check.standardOutput + check.standardError, "");
}

TEST_F(InstallTest, TheInstalledProgramRunsTheWorkedExample) {
    const ScratchDirectory out;
    const WorkedExample& example = kWorkedExamples[0];
    const ToolRun run =
        runProcess({installed("usr/bin/molvekan").string(), "--display=headless", "--snapshot=" + (out / "s").string()},
                   typedEntries(example, "\n") + "j\n\n", environmentWith({}));
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // A missing snapshot becomes empty text, which fails the searches below instead of throwing.
    // Marks count from 1, the example's array from 0.
    const std::string last = readFile(out / "s0008.txt").value_or("");
    for (int mark = 1; mark <= 3; ++mark)
        EXPECT_NE(last.find(markRow(mark, example.marks[static_cast<std::size_t>(mark - 1)])), std::string::npos)
            << last;
}

// The relay reads marks files through its reader module from lib/molvekan/: a file that is not XML
// is refused by the reader itself.
TEST_F(InstallTest, TheInstalledProgramFindsItsMarksReader) {
    const ScratchDirectory out;
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the program starts.
    std::ofstream(out / "marks.gpx") << "START 54 0 10 0\n";
    const ToolRun run = runProcess(
        {installed("usr/bin/molvekan").string(), "relay", "--from", (out / "marks.gpx").string(), "--course", "20"}, "",
        environmentWith({}));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.standardError.find(": is not XML (line 1"), std::string::npos) << run.standardError;
}

// Without a desktop the window cannot open; what says so is the module loaded from lib/molvekan/.
TEST_F(InstallTest, TheInstalledProgramFindsItsWindowModule) {
    if (!kHasWindowModule) GTEST_SKIP() << "this build has no window module";
    // Both display variables are emptied so that the outcome is the same when the tests run on a
    // desktop.
    const ToolRun run = runProcess({installed("usr/bin/molvekan").string(), "--display=window"}, "",
                                   environmentWith({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}));
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_NE(run.standardError.find("no desktop to open the window on"), std::string::npos) << run.standardError;
}

}  // namespace
}  // namespace molvekan::testing

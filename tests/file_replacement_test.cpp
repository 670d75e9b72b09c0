// Putting a file in place whole: an earlier file replaced with nothing left beside it, and every
// failure leaving the folder exactly as it was, without following what stands at the path.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "platform/native/file_replacement.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

namespace fs = std::filesystem;

TEST(FileReplacementTest, ReplacesAnEarlierFileWholeAndLeavesNothingBesideIt) {
    ScratchDirectory dir;
    writeFile(dir / "marks.gpx", "an earlier, longer document");
    replaceFile((dir / "marks.gpx").string(), "new");
    EXPECT_EQ(readFile(dir / "marks.gpx"), "new");
    EXPECT_EQ(dir.names(), std::set<std::string>{"marks.gpx"});
}

TEST(FileReplacementTest, ANewFileGetsThePermissionsTheUmaskAllows) {
    ScratchDirectory dir;
    const mode_t mask = ::umask(022);
    replaceFile((dir / "marks.gpx").string(), "new");
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "marks.gpx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "readable by the tools that load it, as any file the user makes";
}

struct Failure {
    const char* what;
    std::function<void(const ScratchDirectory&)> prepare;
    const char* target;  // in the scratch directory
    const char* message;
};

class FileReplacementFailureTest : public ::testing::TestWithParam<Failure> {};

TEST_P(FileReplacementFailureTest, LeavesTheFolderAsItWas) {
    ScratchDirectory dir;
    writeFile(dir / "elsewhere", "kept");
    GetParam().prepare(dir);
    const std::set<std::string> before = dir.names();
    try {
        replaceFile((dir / GetParam().target).string(), "new");
        ADD_FAILURE() << "no failure reported";
    } catch (const FileReplacementError& failure) {
        EXPECT_STREQ(failure.what(), GetParam().message);
    }
    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(readFile(dir / "elsewhere"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FileReplacementFailureTest,
    ::testing::Values(Failure{"a folder that does not exist", [](const ScratchDirectory&) {}, "missing/marks.gpx",
                              "cannot create a file in its folder: No such file or directory"},
                      Failure{"a folder at the path",
                              [](const ScratchDirectory& d) { fs::create_directory(d / "marks.gpx"); }, "marks.gpx",
                              "the path names something other than a regular file"},
                      Failure{"a link to another file",
                              [](const ScratchDirectory& d) { fs::create_symlink(d / "elsewhere", d / "marks.gpx"); },
                              "marks.gpx", "the path names something other than a regular file"},
                      Failure{"a link to nothing",
                              [](const ScratchDirectory& d) { fs::create_symlink(d / "nothing", d / "marks.gpx"); },
                              "marks.gpx", "the path names something other than a regular file"},
                      Failure{"a file where its folder should be",
                              [](const ScratchDirectory& d) { writeFile(d / "plain", "x"); }, "plain/marks.gpx",
                              "cannot create a file in its folder: Not a directory"}));

}  // namespace
}  // namespace molvekan::testing

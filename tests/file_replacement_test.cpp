// Putting a file in place whole: an earlier file replaced with nothing left beside it, and every
// failure leaving the folder exactly as it was, without following what stands at the path.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <regex>

#include "platform/native/file_replacement.h"
#include "tests/support/program_runner.h"
#include "tests/support/repetitions.h"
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

TEST(FileReplacementTest, KeepsThePermissionsAndWherePermittedTheOwnerOfTheFileItReplaces) {
    ScratchDirectory dir;
    const fs::path marks = dir / "marks.gpx";
    writeFile(marks, "earlier");
    ASSERT_EQ(::chmod(marks.c_str(), 0640), 0);
    // Only root may give a file away; any other user keeps the file as theirs.
    const bool mayGiveAway = ::geteuid() == 0;
    const uid_t owner = mayGiveAway ? 4321 : ::geteuid();
    const gid_t group = mayGiveAway ? 5432 : ::getegid();
    if (mayGiveAway) {
        ASSERT_EQ(::chown(marks.c_str(), owner, group), 0);
    }
    const mode_t mask = ::umask(077);  // the umask does not decide for a file that exists
    replaceFile(marks.string(), "new");
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(marks.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(readFile(marks), "new");
    EXPECT_EQ(dir.names(), std::set<std::string>{"marks.gpx"});
}

// The fresh file's name is shortened where the target's is long: the longest name the file
// system takes is written like any other.
TEST(FileReplacementTest, ANameAsLongAsTheFileSystemTakesIsWritten) {
    ScratchDirectory dir;
    for (const std::size_t length : {254u, 255u}) {
        const std::string name(length, 'm');
        writeFile(dir / name, "earlier");
        replaceFile((dir / name).string(), "new");
        EXPECT_EQ(readFile(dir / name), "new") << length;
    }
    EXPECT_EQ(dir.names(), (std::set<std::string>{std::string(254, 'm'), std::string(255, 'm')}));
}

// Runs of the program ended by a signal in the middle of writing a file: the write that crosses
// the file size limit raises SIGXFSZ, so the signal lands inside the write every time, at another
// byte of another file in each run (a snapshot's picture or text, or the marks file). Nothing but
// files whole and in place may be left. MOLVEKAN_KILLED_WRITES sets the number of runs.
TEST(FileReplacementTest, ARunEndedBySignalWhileWritingLeavesNoFreshFileBehind) {
    const char* asked = std::getenv("MOLVEKAN_KILLED_WRITES");
    const int runs = asked != nullptr ? std::atoi(asked) : 100;
    const std::regex finished("s[0-9]{4}\\.(png|txt)|marks\\.gpx");
    for (int i = 0; i < runs; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        ScratchDirectory dir;
        const bool snapshots = i % 2 == 0;
        RunOptions options;
        options.environment = {{"MOLVEKAN_SNAPSHOT", snapshots ? (dir / "s").string() : ""},
                               {"MOLVEKAN_MARKS", (dir / "marks.gpx").string()}};
        // A snapshot's picture has some 6000 bytes, the marks file some 730.
        options.fileSizeLimit = 1 + static_cast<std::uint64_t>(i) * 137 % (snapshots ? 6000 : 700);
        options.endAtFileSizeLimit = true;
        const ProgramRun run = runProgramWith("54\n0\n10\n0\n0\n1\nj\n\n", options);
        EXPECT_EQ(run.exitStatus, 128 + SIGXFSZ) << run.standardError;
        for (const std::string& name : dir.names()) EXPECT_TRUE(std::regex_match(name, finished)) << name;
    }
}

// A process that has ended and been reaped: its id names no process now.
pid_t goneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A process that waits until it is killed; with a file, it holds the file's lock meanwhile, as a
// writer at work holds its fresh file's. It has its lock once this returns.
pid_t waitingProcess(const std::filesystem::path& held = {}) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = held.empty() ? -1 : ::open(held.c_str(), O_RDONLY);
        if (fd >= 0) ::flock(fd, LOCK_EX);
        [[maybe_unused]] const ssize_t told = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char got = 0;
    [[maybe_unused]] const ssize_t heard = ::read(ready[0], &got, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
}

void endProcess(pid_t process) {
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
}

// A writer at work holds its fresh file's lock; a file whose lock nobody holds was left, also
// when its process id names a process again (the system gives ids out anew).
TEST(FileReplacementTest, TheNextWriteRemovesTheFreshFilesOfWritersThatAreGoneAndKeepsTheOthers) {
    ScratchDirectory dir;
    const pid_t gone = goneProcess();
    const pid_t idInUseAgain = waitingProcess();
    const std::string ofGone = ".marks.gpx.molvekan-" + std::to_string(gone);
    const std::string ofIdInUseAgain = ".marks.gpx.molvekan-" + std::to_string(idInUseAgain);
    const std::string ofWorking = ".marks.gpx.molvekan-" + std::to_string(gone + 1);
    const std::string ofAnotherTarget = ".card.txt.molvekan-" + std::to_string(gone);
    const std::string notFresh = ".marks.gpx.molvekan-" + std::to_string(gone) + "x";
    for (const std::string& name : {ofGone, ofIdInUseAgain, ofWorking, ofAnotherTarget, notFresh})
        writeFile(dir / name, "left");
    const pid_t working = waitingProcess(dir / ofWorking);
    replaceFile((dir / "marks.gpx").string(), "new");
    endProcess(working);
    endProcess(idInUseAgain);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"marks.gpx", ofWorking, ofAnotherTarget, notFresh}));
    EXPECT_EQ(readFile(dir / "marks.gpx"), "new");
}

// A file with this writer's own fresh name was left by an earlier process with the same id.
TEST(FileReplacementTest, AFileLeftUnderThisWritersOwnFreshNameIsNoObstacle) {
    ScratchDirectory dir;
    writeFile(dir / (".marks.gpx.molvekan-" + std::to_string(::getpid())), "left by an earlier process");
    replaceFile((dir / "marks.gpx").string(), "new");
    EXPECT_EQ(dir.names(), std::set<std::string>{"marks.gpx"});
    EXPECT_EQ(readFile(dir / "marks.gpx"), "new");
}

// Writers that put the target in place again and again until SIGKILL, which no handler sees, ends
// them at a moment of its own; each writes its own letter, so a target cut short or mixed shows.
std::vector<pid_t> startWriters(const std::filesystem::path& target, int count) {
    std::vector<pid_t> writers;
    for (int w = 0; w < count; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string contents(4096, static_cast<char>('a' + w));
            try {
                for (;;) replaceFile(target.string(), contents, Durability::InPlaceOnly);
            } catch (...) {
            }
            ::_exit(1);  // never back into the test's own run
        }
        writers.push_back(child);
    }
    return writers;
}

bool isWhole(const std::optional<std::string>& contents) {
    return contents && contents->size() == 4096 && contents->find_first_not_of(contents->front()) == std::string::npos;
}

// After each kill, at most one fresh file of each killed writer stands beside the target (so at
// most one in all after a lone writer: it removes what an earlier one left before it makes its
// own), and the target is one writer's whole file; after the next write, only the target is left.
// MOLVEKAN_SIGKILLED_WRITES sets the number of kills, of a lone writer and of three by turns.
TEST(FileReplacementTest, WritersKilledInsideTheirWritesLeaveAtMostOneFreshFileEachAndTheNextWriteNone) {
    ScratchDirectory dir;
    const std::filesystem::path target = dir / "marks.gpx";
    writeFile(target, std::string(4096, 'A'));
    const std::regex fresh("\\.marks\\.gpx\\.molvekan-([0-9]+)");
    std::mt19937 random(20240229);
    std::set<pid_t> killed;
    int killsLeavingFreshFiles = 0;
    const int kills = repetitions("MOLVEKAN_SIGKILLED_WRITES", 40);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int writerCount = kill % 2 == 0 ? 1 : 3;
        const std::vector<pid_t> writers = startWriters(target, writerCount);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        for (const pid_t writer : writers) endProcess(writer);
        killed.insert(writers.begin(), writers.end());
        std::map<pid_t, int> freshOf;
        for (const std::string& name : dir.names()) {
            std::smatch match;
            if (name == "marks.gpx") continue;
            ASSERT_TRUE(std::regex_match(name, match, fresh)) << name;
            ++freshOf[static_cast<pid_t>(std::stoi(match[1]))];
        }
        EXPECT_LE(freshOf.size(), static_cast<std::size_t>(writerCount));
        for (const auto& [writer, count] : freshOf) {
            EXPECT_EQ(count, 1) << "writer " << writer;
            EXPECT_TRUE(killed.contains(writer)) << "writer " << writer;
        }
        killsLeavingFreshFiles += freshOf.empty() ? 0 : 1;
        EXPECT_TRUE(isWhole(readFile(target)));
    }
    ::testing::Test::RecordProperty("kills_leaving_fresh_files", killsLeavingFreshFiles);
    replaceFile(target.string(), "the next write");
    EXPECT_EQ(dir.names(), std::set<std::string>{"marks.gpx"});
}

TEST(FileReplacementTest, TheFilesOfOnePassArePutInPlaceTogether) {
    ScratchDirectory dir;
    writeFile(dir / "marks.gpx", "earlier");
    const auto failures = replaceFiles({{(dir / "card.txt").string(), "card"},
                                        {(dir / "missing/marks.gpx").string(), "lost"},
                                        {(dir / "marks.gpx").string(), "marks"},
                                        {(dir / "marks.nmea").string(), "first"},
                                        {(dir / "marks.nmea").string(), "sentences"}});
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_EQ(failures[1], "cannot create a file in its folder: No such file or directory");
    for (const std::size_t i : {0u, 2u, 3u, 4u}) EXPECT_EQ(failures[i], std::nullopt) << i;
    EXPECT_EQ(dir.names(), (std::set<std::string>{"card.txt", "marks.gpx", "marks.nmea"}));
    EXPECT_EQ(readFile(dir / "card.txt"), "card");
    EXPECT_EQ(readFile(dir / "marks.gpx"), "marks");
    EXPECT_EQ(readFile(dir / "marks.nmea"), "sentences") << "a target named twice gets the last contents";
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

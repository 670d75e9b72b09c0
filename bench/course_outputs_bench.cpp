// What handing on a confirmed pass costs in files: the card, the GPX marks file and the NMEA
// sentences written to three files of one folder and made durable there, as a run with all three
// asked for does after its confirmation; and one file alone, for comparison. The folder is made
// beside this program (in the build tree), so that the figures are those of the file system the
// program is built on, not of a memory-backed /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "calculator/program_flow.h"
#include "console/console.h"
#include "platform/native/course_outputs.h"
#include "platform/native/file_replacement.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;
using molvekan::testing::FakePlatform;

// The marks of the first worked example, as the program hands them on.
molvekan::CourseMarks workedMarks() {
    FakePlatform platform;
    platform.typeBytes("54\r0\r10\r0\r0\r1\rj\r\r");
    molvekan::Console console(platform);
    molvekan::testing::RecordingPort port(platform);
    try {
        molvekan::runProgram(console, port);
    } catch (const molvekan::ProgramEnd&) {
    }
    return port.handedOver.back().marks;
}

// A fresh folder beside the benchmark program, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::read_symlink("/proc/self/exe").parent_path() / "outputs-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const char* name) const { return (path_ / name).string(); }
    bool made() const { return !path_.empty(); }

private:
    fs::path path_;
};

void BM_HandOnCardMarksAndNmeaFiles(benchmark::State& state) {
    const ScratchFolder folder;
    if (!folder.made()) return state.SkipWithError("cannot make a folder beside the benchmark");
    molvekan::Settings settings;
    settings.set(molvekan::Setting::Card, folder / "card.txt");
    settings.set(molvekan::Setting::Marks, folder / "marks.gpx");
    settings.set(molvekan::Setting::Nmea, folder / "marks.nmea");
    molvekan::CourseOutputs outputs(settings);
    const molvekan::CourseMarks marks = workedMarks();
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    for (auto _ : state) {
        const std::string notices = outputs.handOn(marks, now);
        if (!notices.empty()) return state.SkipWithError(notices.c_str());
    }
}
BENCHMARK(BM_HandOnCardMarksAndNmeaFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplaceOneFileOnDisk(benchmark::State& state) {
    const ScratchFolder folder;
    if (!folder.made()) return state.SkipWithError("cannot make a folder beside the benchmark");
    const std::string contents(730, 'x');  // about a marks file's size
    for (auto _ : state) molvekan::replaceFile(folder / "marks.gpx", contents);
}
BENCHMARK(BM_ReplaceOneFileOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

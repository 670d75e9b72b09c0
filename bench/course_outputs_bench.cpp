// What handing on a confirmed pass costs in files: the card, the GPX marks file and the NMEA
// sentences written to three files of one folder and made durable there, as a run with all three
// asked for does after its confirmation; and one file alone, for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/scratch_folder.h"
#include "bench/worked_example_run.h"
#include "platform/native/course_outputs.h"
#include "platform/native/file_replacement.h"

namespace {

void BM_HandOnCardMarksAndNmeaFiles(benchmark::State& state) {
    const molvekan::bench::ScratchFolder folder;
    if (!folder.made()) return state.SkipWithError("cannot make a folder beside the benchmark");
    molvekan::Settings settings;
    settings.set(molvekan::Setting::Card, folder / "card.txt", "--card");
    settings.set(molvekan::Setting::Marks, folder / "marks.gpx", "--marks");
    settings.set(molvekan::Setting::Nmea, folder / "marks.nmea", "--nmea");
    molvekan::CourseOutputs outputs(settings);
    const molvekan::CourseMarks marks = molvekan::bench::WorkedExampleRun().port.handedOver.back().marks;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    for (auto _ : state) {
        const std::string notices = outputs.handOn(marks, now);
        if (!notices.empty()) return state.SkipWithError(notices.c_str());
    }
}
BENCHMARK(BM_HandOnCardMarksAndNmeaFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplaceOneFileOnDisk(benchmark::State& state) {
    const molvekan::bench::ScratchFolder folder;
    if (!folder.made()) return state.SkipWithError("cannot make a folder beside the benchmark");
    const std::string contents(730, 'x');  // about a marks file's size
    for (auto _ : state) molvekan::replaceFile(folder / "marks.gpx", contents);
}
BENCHMARK(BM_ReplaceOneFileOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

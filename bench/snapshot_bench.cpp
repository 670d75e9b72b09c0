// What a snapshot costs at a prompt, each part apart: the CPU time of encoding the PNG of the
// finished form of the first worked example and of reading its text form, and the time of putting
// both files in place (the file system's part: the encoding is done before the clock runs).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/scratch_folder.h"
#include "bench/worked_example_run.h"
#include "platform/cell_recognition.h"
#include "platform/native/file_replacement.h"
#include "platform/native/snapshot_png.h"
#include "platform/snapshot_text.h"
#include "tests/support/fake_platform.h"

namespace {

// The surface at the closing prompt of the first worked example: its last snapshot.
molvekan::Surface finishedForm() { return molvekan::bench::WorkedExampleRun().platform.snapshots.back(); }

void BM_EncodeSnapshotPng(benchmark::State& state) {
    const molvekan::Surface surface = finishedForm();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = molvekan::encodeSnapshotPng(surface);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeSnapshotPng)->Unit(benchmark::kMicrosecond);

void BM_ReadSnapshotText(benchmark::State& state) {
    const molvekan::Surface surface = finishedForm();
    const molvekan::CellRecognizer recognizer(molvekan::testing::testFont());
    for (auto _ : state) {
        const std::string text = molvekan::snapshotText(surface, recognizer);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ReadSnapshotText)->Unit(benchmark::kMicrosecond);

void BM_PutSnapshotFilesInPlace(benchmark::State& state) {
    const molvekan::Surface surface = finishedForm();
    const std::string png = molvekan::encodeSnapshotPng(surface);
    const std::string text = molvekan::snapshotText(surface, molvekan::CellRecognizer(molvekan::testing::testFont()));
    const molvekan::bench::ScratchFolder folder;
    if (!folder.made()) return state.SkipWithError("cannot make a folder beside the benchmark");
    for (auto _ : state) {
        molvekan::replaceFile(folder / "s0001.png", png, molvekan::Durability::InPlaceOnly);
        molvekan::replaceFile(folder / "s0001.txt", text, molvekan::Durability::InPlaceOnly);
    }
}
BENCHMARK(BM_PutSnapshotFilesInPlace)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

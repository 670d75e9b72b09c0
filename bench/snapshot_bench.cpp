// What a snapshot costs at a prompt: the PNG of the finished form of the first worked example,
// and the text form beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "calculator/program_flow.h"
#include "console/console.h"
#include "platform/native/snapshot_png.h"
#include "tests/support/fake_platform.h"

namespace {

using molvekan::testing::FakePlatform;

// The surface at the closing prompt of the first worked example: its last snapshot.
molvekan::Surface finishedForm() {
    FakePlatform platform;
    platform.typeBytes("54\r0\r10\r0\r0\r1\rj\r\r");
    molvekan::Console console(platform);
    molvekan::testing::RecordingPort port(platform);
    try {
        molvekan::runProgram(console, port);
    } catch (const molvekan::ProgramEnd&) {
    }
    return platform.snapshots.back();
}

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
BENCHMARK(BM_EncodeSnapshotPng)->Unit(benchmark::kMillisecond);

}  // namespace

// How fast the console's hot paths are: writing characters and scrolling, number templates,
// reading the screen back through the font, and decoding typed bytes.
#include <benchmark/benchmark.h>

#include <vector>

#include "console/console.h"
#include "platform/cell_recognition.h"
#include "platform/key_decoder.h"
#include "platform/snapshot_text.h"
#include "platform/terminal/terminal_renderer.h"
#include "tests/support/fake_platform.h"

namespace {

using molvekan::Console;
using molvekan::testing::FakePlatform;

void BM_WriteLinesWithScroll(benchmark::State& state) {
    FakePlatform platform;
    Console console(platform);
    console.setGraphicsMode();
    for (auto _ : state) {
        console.locate(29, 1);
        console.writeLine("(1)   54 \xF8   1.00 ' N    10 \xF8   0.00 ' E");
    }
}
BENCHMARK(BM_WriteLinesWithScroll);

void BM_WriteNumber(benchmark::State& state) {
    FakePlatform platform;
    Console console(platform);
    console.setGraphicsMode();
    float value = 59.995f;
    for (auto _ : state) {
        console.locate(14, 50);
        console.writeNumber(" ###.##", value);
        value += 0.001f;
    }
}
BENCHMARK(BM_WriteNumber);

void BM_SnapshotText(benchmark::State& state) {
    FakePlatform platform;
    Console console(platform);
    console.setGraphicsMode();
    for (int r = 1; r <= 30; ++r) {
        console.locate(r, 1);
        console.writeText("KORVALENSTIMARUD OLYMPISCHES TRAPEZ 0123456789");
    }
    console.drawLine(200, 400, 200, 50);
    const molvekan::CellRecognizer recognizer(platform.font());
    for (auto _ : state) benchmark::DoNotOptimize(molvekan::snapshotText(console.surface(), recognizer));
}
BENCHMARK(BM_SnapshotText);

void BM_DecodeKeys(benchmark::State& state) {
    const std::string bytes = "54\r\x1b[D\x1b[3~\x1b[1;5C\xc3\xa4\xc2\xb0 abc\x1bOP";
    for (auto _ : state) {
        molvekan::KeyDecoder decoder(molvekan::KeyDecoder::Source::Terminal);
        decoder.feed(bytes);
        decoder.flush();
        while (auto key = decoder.next()) benchmark::DoNotOptimize(*key);
    }
}
BENCHMARK(BM_DecodeKeys);

// The terminal display's work for each picture, without a terminal: the renderer, told the cells
// the console changed, builds the frame's bytes.
class RenderingPlatform : public FakePlatform {
public:
    void present(const molvekan::Surface& surface, const molvekan::CursorOverlay& cursor,
                 const molvekan::ChangedCells& changed) override {
        renderer.setPicture(surface, cursor, changed);
        out.clear();
        renderer.render(out);
    }
    molvekan::TerminalRenderer renderer{font(), molvekan::ColourDepth::TrueColour};
    std::string out;
};

}  // namespace

// One typed key's frame in the terminal: the character drawn, the picture with one cell changed
// recognised and sent. Between keys a person types, the terminal and the shell run, and the
// program's data is no longer in the caches: `cold` pushes it out before each key (untimed).
void BM_TerminalFrameForOneTypedKey(benchmark::State& state, bool cold) {
    RenderingPlatform platform;
    Console console(platform);
    console.setGraphicsMode();
    console.showInputCursor(false);
    std::vector<std::uint8_t> other(cold ? 64u << 20 : 0u);
    std::uint8_t code = 'a';
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<std::uint8_t>(other[i] + 1);
            benchmark::DoNotOptimize(other.data());
            state.ResumeTiming();
        }
        console.locate(23, 46);
        console.putChar(code);
        code = code == 'z' ? 'a' : static_cast<std::uint8_t>(code + 1);
        console.showInputCursor(false);
        benchmark::DoNotOptimize(platform.out.data());
    }
}
BENCHMARK_CAPTURE(BM_TerminalFrameForOneTypedKey, warm, false);
BENCHMARK_CAPTURE(BM_TerminalFrameForOneTypedKey, cold, true)->Iterations(2000);

// The bell's square wave: its length, its frequency and level, silence after it, the same samples
// however the audio thread cuts its buffers, and a fresh start when the bell rings again.
#include "platform/window/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace molvekan {
namespace {

// Starts a wave, fills buffers from it and checks the samples by count and by position. The wave
// keeps its place in the tone from one fill to the next, so the tests can cut the same tone into
// buffers of different sizes or call start halfway through.
constexpr int kRate = 48000;
// 48000 * 200 / 1000 = 9600 samples; multiplying before dividing keeps the integer result exact.
constexpr std::size_t kToneSamples = kRate * kBellDurationMs / 1000;

// The last fill gets what is left: 10600 samples in buffers of 512 are 20 full ones and one of
// 360. A buffer of 0 would never end the loop.
std::vector<std::int16_t> samplesInBuffersOf(std::size_t buffer, std::size_t total) {
    SquareWave wave(kRate);
    wave.start();
    std::vector<std::int16_t> out(total);
    for (std::size_t at = 0; at < total; at += buffer) wave.fill(out.data() + at, std::min(buffer, total - at));
    return out;
}

TEST(SquareWaveTest, Sounds200MsOf800HzAtItsLevelThenIsSilent) {
    const std::vector<std::int16_t> samples = samplesInBuffersOf(512, kToneSamples + 1000);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + kToneSamples, [](std::int16_t v) {
        return v == SquareWave::kAmplitude || v == -SquareWave::kAmplitude;
    }));
    EXPECT_TRUE(std::all_of(samples.begin() + kToneSamples, samples.end(), [](std::int16_t v) { return v == 0; }));
    int signChanges = 0;
    for (std::size_t i = 1; i < kToneSamples; ++i) signChanges += (samples[i] > 0) != (samples[i - 1] > 0);
    // 800 Hz for 0.2 s: 160 periods, 320 half periods, 319 changes between them.
    EXPECT_EQ(signChanges, 2 * kBellFrequencyHz * kBellDurationMs / 1000 - 1);
    EXPECT_EQ(samples[0], SquareWave::kAmplitude);
    // A half period is 48000 / 1600 = 30 samples, so sample 30 is the first of the second one.
    EXPECT_EQ(samples[kRate / (2 * kBellFrequencyHz)], -SquareWave::kAmplitude) << "the second half period";
}

TEST(SquareWaveTest, TheBuffersTheSamplesComeInDoNotChangeThem) {
    EXPECT_EQ(samplesInBuffersOf(1, kToneSamples + 7), samplesInBuffersOf(kToneSamples + 7, kToneSamples + 7));
    // Neither 333 nor 512 is a multiple of 30 or divides 9600, so cuts fall inside half periods
    // and the tone ends inside a buffer.
    EXPECT_EQ(samplesInBuffersOf(333, kToneSamples + 7), samplesInBuffersOf(512, kToneSamples + 7));
}

TEST(SquareWaveTest, RingingAgainWhileItSoundsStartsTheToneAfresh) {
    SquareWave wave(kRate);
    EXPECT_FALSE(wave.sounding());
    wave.start();
    std::vector<std::int16_t> first(kToneSamples / 2);
    wave.fill(first.data(), first.size());
    wave.start();
    std::vector<std::int16_t> again(kToneSamples);
    wave.fill(again.data(), again.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), again.begin()));
    // Without the restart the 4800 samples left would run out halfway, and the last one here would
    // be 0.
    EXPECT_EQ(again.back(), samplesInBuffersOf(512, kToneSamples).back()) << "a whole tone long";
    EXPECT_FALSE(wave.sounding());
}

}  // namespace
}  // namespace molvekan

// The bell's sound: a square wave of 800 Hz for 200 ms at a moderate level, mono 16-bit samples,
// and silence after it. Starting it again while it sounds begins it afresh. Not thread-safe: the
// audio callback fills it under the audio device's lock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace molvekan {

class SquareWave {
public:
    static constexpr int kFrequencyHz = 800;
    static constexpr int kDurationMs = 200;
    static constexpr std::int16_t kAmplitude = 6000;

    explicit SquareWave(int sampleRate);

    void start();
    bool sounding() const { return samplesLeft_ > 0; }
    // Writes the next count samples: the tone while it lasts, then zeros.
    void fill(std::int16_t* out, std::size_t count);

private:
    long sampleRate_;
    long samplesLeft_ = 0;
    long position_ = 0;  // samples since the start of the tone
};

}  // namespace molvekan

// The bell's sound: the bell tone's square wave at a moderate level, mono 16-bit samples, and
// silence after it. Starting it again while it sounds begins it afresh. Not thread-safe: the
// audio callback fills it under the audio device's lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bell_tone.h"

namespace molvekan {

class SquareWave {
public:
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

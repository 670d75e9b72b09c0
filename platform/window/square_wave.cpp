#include "platform/window/square_wave.h"

namespace molvekan {

SquareWave::SquareWave(int sampleRate) : sampleRate_(sampleRate) {}

void SquareWave::start() {
    samplesLeft_ = sampleRate_ * kBellDurationMs / 1000;
    position_ = 0;
}

void SquareWave::fill(std::int16_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (samplesLeft_ == 0) {
            out[i] = 0;
            continue;
        }
        // Which half period the sample falls in, counted in whole numbers so that no drift builds up.
        const long halfPeriod = position_ * 2 * kBellFrequencyHz / sampleRate_;
        out[i] = halfPeriod % 2 == 0 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        ++position_;
        --samplesLeft_;
    }
}

}  // namespace molvekan

// Random Singles for tests that sweep the whole number type: any finite bit pattern, so that
// denormals, both zeros and the largest magnitudes come up as often as their share of the bits.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace molvekan::testing {

inline float anyFiniteSingle(std::mt19937_64& random) {
    float value = 0;
    do {
        const auto bits = static_cast<std::uint32_t>(random());
        std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    return value;
}

}  // namespace molvekan::testing

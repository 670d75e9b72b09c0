// The one check of the fuzz targets: a broken promise aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstdlib>

namespace molvekan::fuzzing {

inline void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace molvekan::fuzzing

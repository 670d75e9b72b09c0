// How often a test repeats what it tries: the number in the environment variable, for the long
// runs made by hand, or else the test's own.
#pragma once

#include <cstdlib>

namespace molvekan::testing {

inline int repetitions(const char* variable, int otherwise) {
    const char* given = std::getenv(variable);
    return given != nullptr && *given != '\0' ? std::atoi(given) : otherwise;
}

}  // namespace molvekan::testing

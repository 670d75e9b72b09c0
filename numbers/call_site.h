// The place in the program that called a console operation, recorded by a default argument,
// so that a run-time error report can name where the failing operation was called.
#pragma once

namespace molvekan {

struct CallSite {
    const char* fileName = "";
    unsigned line = 0;

    static constexpr CallSite current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return CallSite{file, line};
    }
};

}  // namespace molvekan

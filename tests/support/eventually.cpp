/*
 * Polls a check every 10 milliseconds until it holds or the limit has passed.
 */
#include "tests/support/eventually.h"

#include <thread>

namespace molvekan::testing {

bool eventually(const std::function<bool()>& check, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Catches a change during the last sleep; with a limit of 0 this is the only check.
    return check();
}

}  // namespace molvekan::testing

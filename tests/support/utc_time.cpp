/*
 * Formats the current UTC time to the second, in fixed-width text that sorts in time order.
 */
#include "tests/support/utc_time.h"

#include <ctime>

namespace molvekan::testing {

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace molvekan::testing

/*
 * Fixes an end time once, so that a wait resumed after a wake-up asks only for what is left.
 */
#include "platform/posix/deadline.h"

namespace molvekan {
namespace {

constexpr long kNanosecondsPerMillisecond = 1000000;
constexpr long kNanosecondsPerSecond = 1000000000;

}  // namespace

Deadline::Deadline(int timeoutMs) : limited_(timeoutMs >= 0) {
    if (!limited_) return;
    ::clock_gettime(CLOCK_MONOTONIC, &end_);
    end_.tv_sec += timeoutMs / 1000;
    end_.tv_nsec += (timeoutMs % 1000) * kNanosecondsPerMillisecond;
    // Carries into the seconds: 1500 ms added to 10.7 s gives 11 s and 1200000000 ns, which
    // becomes 12.2 s.
    if (end_.tv_nsec >= kNanosecondsPerSecond) {
        end_.tv_nsec -= kNanosecondsPerSecond;
        ++end_.tv_sec;
    }
}

int Deadline::left() const {
    if (!limited_) return -1;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long rest =
        (static_cast<long long>(end_.tv_sec) - now.tv_sec) * kNanosecondsPerSecond + (end_.tv_nsec - now.tv_nsec);
    if (rest <= 0) return 0;
    // Rounded up, so that 1 ns left gives 1 and 0 means the time has passed.
    return static_cast<int>((rest + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond);
}

}  // namespace molvekan

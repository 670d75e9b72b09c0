// The deadline: no limit and a limit already passed say so at once; a limit counts down, in whole
// milliseconds rounded up, and says 0 only once its time has truly passed.
#include "platform/posix/deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "tests/support/param_name.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;

struct LeftCase {
    const char* name;
    int timeoutMs;
    int leastLeft;  // just after it is made: from this to the whole timeout
    int mostLeft;
};

class DeadlineLeftTest : public ::testing::TestWithParam<LeftCase> {};

TEST_P(DeadlineLeftTest, SaysWhatIsLeftJustAfterItIsMade) {
    const LeftCase& c = GetParam();
    const Deadline deadline(c.timeoutMs);
    const int left = deadline.left();
    EXPECT_GE(left, c.leastLeft);
    EXPECT_LE(left, c.mostLeft);
}

constexpr int kLongest = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(Timeouts, DeadlineLeftTest,
                         ::testing::Values(LeftCase{"NoLimit", -1, -1, -1},
                                           LeftCase{"AnyNegativeIsNoLimit", -250, -1, -1},
                                           LeftCase{"AlreadyPassed", 0, 0, 0},
                                           LeftCase{"TenSeconds", 10000, 9000, 10000},
                                           LeftCase{"TheLongestLimit", kLongest, kLongest - 1000, kLongest}),
                         ParamName{});

TEST(DeadlineTest, CountsDownAndSaysZeroOnlyOnceItsTimeHasPassed) {
    const auto start = std::chrono::steady_clock::now();
    const Deadline deadline(20);
    int last = deadline.left();
    ASSERT_GT(last, 0);
    while (last > 0) {
        const int now = deadline.left();
        ASSERT_LE(now, last) << "it never counts up";
        last = now;
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms) << "0 came before the time had passed";
    EXPECT_EQ(deadline.left(), 0) << "and stays 0";
}

}  // namespace
}  // namespace molvekan::testing

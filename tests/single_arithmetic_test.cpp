// The checked Single arithmetic: rounding on store and the faults raised at their operation.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "numbers/single_arithmetic.h"
#include "tests/support/raised_error.h"

namespace molvekan::testing {
namespace {

class SingleArithmeticTest : public ::testing::Test {
protected:
    SingleArithmetic math;
};

TEST_F(SingleArithmeticTest, StoreRoundsToNearestWithTiesToEven) {
    // The step between neighbouring Singles just above 1, so half of it lies exactly between two
    // of them.
    const Extended ulp = std::ldexp(1.0L, -23);
    EXPECT_EQ(math.store(1.0L + ulp / 2), 1.0f);                                     // tie: down to even
    EXPECT_EQ(math.store(1.0L + 3 * ulp / 2), static_cast<Single>(1.0L + 2 * ulp));  // tie: up to even
    // The extra 2^-60 breaks the tie, so the result goes up. Passing through a double on the way
    // would drop it and give 1.
    EXPECT_EQ(math.store(1.0L + ulp / 2 + std::ldexp(1.0L, -60)), static_cast<Single>(1.0L + ulp));
    EXPECT_EQ(math.store(-2.675L), -2.675f);
}

// The step at FLT_MAX is 2^104, so anything less than 2^103 above it still rounds back down to it.
TEST_F(SingleArithmeticTest, StoreAcceptsWhatRoundsToTheLargestSingle) {
    const Extended halfUlp = std::ldexp(1.0L, 103);
    EXPECT_EQ(math.store(static_cast<Extended>(FLT_MAX) + halfUlp - 1e20L), FLT_MAX);
    EXPECT_EQ(math.store(-static_cast<Extended>(FLT_MAX)), -FLT_MAX);
}

// Exactly half a step above is a tie whose even neighbour is 2^128, outside the range, so it
// already counts as overflow.
TEST_F(SingleArithmeticTest, StoreBeyondTheRangeIsOverflow) {
    const Extended halfUlp = std::ldexp(1.0L, 103);
    EXPECT_EQ(raisedErrorOf([&] { math.store(static_cast<Extended>(FLT_MAX) + halfUlp); }), 6);
    EXPECT_EQ(raisedErrorOf([&] { math.store(1e38L * 60); }), 6);
}

// Neither value raises an error: 1e-50 is below half the smallest denormal, while 1e-40 is still
// representable as one.
TEST_F(SingleArithmeticTest, TooSmallValuesBecomeDenormalOrZero) {
    EXPECT_EQ(math.store(1e-50L), 0.0f);
    EXPECT_GT(math.store(1e-40L), 0.0f);
}

// A zero divisor alone does not settle the error: 1/0 raises 11, but 0/0 raises 6.
TEST_F(SingleArithmeticTest, DivisionFaults) {
    EXPECT_EQ(math.divide(1, 4), 0.25L);
    EXPECT_EQ(raisedErrorOf([&] { math.divide(1, 0); }), 11);
    EXPECT_EQ(raisedErrorOf([&] { math.divide(0, 0); }), 6);
}

// The limit itself is accepted with either sign; one beyond it raises 5.
TEST_F(SingleArithmeticTest, SineAndCosineStopBeyondTwoToTheThirtyFirst) {
    EXPECT_NO_THROW(math.sine(2147483648.0L));
    EXPECT_NO_THROW(math.cosine(-2147483648.0L));
    EXPECT_EQ(raisedErrorOf([&] { math.sine(2147483649.0L); }), 5);
    EXPECT_EQ(raisedErrorOf([&] { math.cosine(-2147483649.0L); }), 5);
    EXPECT_EQ(math.cosine(0), 1.0L);
}

// Truncation would give 0 for -0.0123, so the negative case tells the two apart.
TEST_F(SingleArithmeticTest, FloorGoesTowardMinusInfinity) {
    EXPECT_EQ(math.floor(-0.0123L), -1.0L);
    EXPECT_EQ(math.floor(54.99L), 54.0L);
}

}  // namespace
}  // namespace molvekan::testing

// The software number with a 64-bit significand against the 80-bit long double of this machine:
// + - * /, the store into a Single and floor bit for bit on random and boundary operands; sine and
// cosine against correctly rounded values worked out to 600 bits, and within one unit of the C
// library's everywhere.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "numbers/soft_extended.h"
#include "numbers/soft_trig.h"
#include "tests/support/random_singles.h"

// Runs the same operation on the machine's long double and on the software number, then turns the
// software result back into a long double and compares. Both hold 64 significant bits, so the
// conversions either way are exact and a mismatch points to the operation under test; a long
// double of another width would round, hence this check. Operands come from a generator with a
// fixed seed, so a failing case returns on the next run. For sine and cosine a table supplies the
// exact bits, and the C library serves for a distance bound.
static_assert(LDBL_MANT_DIG == 64, "these tests compare with the 80-bit long double");

namespace molvekan::testing {
namespace {

// The value is significand times 2^exponent, which ldexp restores without rounding. Negating last
// gives a zero magnitude its minus sign too.
long double toLongDouble(const SoftExtended& value) {
    const long double magnitude = std::ldexp(static_cast<long double>(value.significand()), value.exponent());
    return value.isNegative() ? -magnitude : magnitude;
}

// Takes finite values. frexp gives a fraction from 0.5 up to 1, which times 2^64 is an integer
// with its top bit set. For 1.0 the fraction is 0.5 and the exponent 1, so the parts are 2^63 and
// 1 - 64 = -63.
SoftExtended fromLongDouble(long double value) {
    // A zero has no leading bit to bring to the top, so it goes through a Single. Since -0 == 0,
    // signbit has to pick the sign.
    if (value == 0) return SoftExtended(std::signbit(value) ? -0.0f : 0.0f);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return SoftExtended::fromParts(std::signbit(value), exponent - 64, significand);
}

// Equal as bit patterns: the same value and the same sign, also for zero.
::testing::AssertionResult sameBits(long double expected, const SoftExtended& actual) {
    const long double got = toLongDouble(actual);
    // == takes +0 and -0 as equal, so the signs are compared as well. A NaN equals nothing and
    // fails.
    if (got == expected && std::signbit(got) == std::signbit(expected)) return ::testing::AssertionSuccess();
    char text[160];
    std::snprintf(text, sizeof text, "expected %La, got %La", expected, got);
    return ::testing::AssertionFailure() << text;
}

// Comparing the bits tells -0 from +0, which == on floats does not.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Operands the way the program makes them: Singles of any magnitude, and 64-bit results of
// earlier operations, from tiny to huge, both signs, now and then a zero.
class Operands {
public:
    long double next() {
        const auto kind = generator_() % 8;
        if (kind == 0) return randomSingle();
        if (kind == 1) return (generator_() & 1) != 0 ? -0.0L : 0.0L;
        // Exponents run from -200 to 199. Setting bit 63 puts the magnitude between 2^exponent and
        // 2^(exponent + 1).
        const int exponent = static_cast<int>(generator_() % 400) - 200;
        const long double magnitude = std::ldexp(static_cast<long double>(generator_() | (1ULL << 63)), exponent - 63);
        return (generator_() & 1) != 0 ? -magnitude : magnitude;
    }

    long double randomSingle() { return anyFiniteSingle(generator_); }

    std::uint64_t raw() { return generator_(); }

private:
    // Every Operands object starts the same sequence, and an added or removed draw shifts the
    // operands after it.
    std::mt19937_64 generator_{20260101};
};

constexpr int kRandomCases = 300000;

TEST(SoftExtendedTest, SinglesConvertExactly) {
    Operands operands;
    for (int i = 0; i < kRandomCases; ++i) {
        const auto value = static_cast<float>(operands.randomSingle());
        ASSERT_TRUE(sameBits(value, SoftExtended(value)));
    }
    EXPECT_TRUE(sameBits(-0.0L, SoftExtended(-0.0f)));
    EXPECT_TRUE(sameBits(FLT_TRUE_MIN, SoftExtended(FLT_TRUE_MIN)));
}

TEST(SoftExtendedTest, ArithmeticRoundsAsTheEightyBitFormat) {
    Operands operands;
    for (int i = 0; i < kRandomCases; ++i) {
        const long double a = operands.next();
        const long double b = operands.next();
        const SoftExtended x = fromLongDouble(a);
        const SoftExtended y = fromLongDouble(b);
        ASSERT_TRUE(sameBits(a + b, x + y)) << "sum of " << double(a) << " and " << double(b);
        ASSERT_TRUE(sameBits(a - b, x - y)) << "difference";
        ASSERT_TRUE(sameBits(a * b, x * y)) << "product";
        // With b zero the machine's quotient is an infinity or a NaN, so the comparison covers
        // nonzero divisors.
        if (b != 0) {
            ASSERT_TRUE(sameBits(a / b, x / y)) << "quotient";
        }
        ASSERT_EQ(a < b, x < y);
        // Zeros of opposite sign count as equal here, unlike in sameBits.
        ASSERT_EQ(a == b, x == y);
    }
}

// Sums whose operands lie close together, where cancellation and ties are frequent.
TEST(SoftExtendedTest, NearCancellationAndTiesRoundAsTheEightyBitFormat) {
    Operands operands;
    for (int i = 0; i < kRandomCases; ++i) {
        const long double a = std::ldexp(static_cast<long double>(operands.raw() | (1ULL << 63)), -63);
        const int distance = static_cast<int>(operands.raw() % 70);
        // b is negative and lies distance bits below a, which is from 1 up to 2: a + b cancels and
        // a - b adds the magnitudes. At distance 0 many leading bits can vanish; from 65 on b is
        // less than half of a's last bit, 2^-63, and can act through rounding alone.
        const long double b = -std::ldexp(static_cast<long double>(operands.raw() | (1ULL << 63)), -63 - distance);
        ASSERT_TRUE(sameBits(a + b, fromLongDouble(a) + fromLongDouble(b)));
        ASSERT_TRUE(sameBits(a - b, fromLongDouble(a) - fromLongDouble(b)));
    }
    EXPECT_TRUE(sameBits(0.0L, SoftExtended(1.5f) - SoftExtended(1.5f))) << "exact cancellation is +0";
    EXPECT_TRUE(sameBits(-0.0L, SoftExtended(-0.0f) + SoftExtended(-0.0f)));
    EXPECT_TRUE(sameBits(-0.0L, SoftExtended(-2.0f) * SoftExtended(0.0f)));
}

// The store has to go from 64 bits to the Single in one step. Rounding to 24 bits first and then
// to a denormal's fewer bits could send a value near a tie the wrong way.
TEST(SoftExtendedTest, StoreIntoASingleRoundsOnceAsTheEightyBitFormat) {
    Operands operands;
    for (int i = 0; i < kRandomCases; ++i) {
        long double value = operands.next();
        // Every fourth value sits exactly on or next to a Single's rounding point.
        if (i % 4 == 0) {
            // Keeps the top 24 bits, as many as a Single has, clears the 40 below and sets bit 39,
            // which is half of the last kept bit. When i is a multiple of 8 this stays an exact
            // tie; otherwise the 1 added below puts it just above.
            const auto bits = (operands.raw() & ~((1ULL << 40) - 1)) | (1ULL << 63) | (1ULL << 39);
            // Exponents from -160 to 139 reach below the smallest denormal, 2^-149, and past the
            // largest Single, just under 2^128.
            const int exponent = static_cast<int>(operands.raw() % 300) - 160;
            value = std::ldexp(static_cast<long double>(bits + (i % 8 == 0 ? 0 : 1)), exponent - 63);
        }
        ASSERT_EQ(bitsOf(static_cast<float>(value)), bitsOf(fromLongDouble(value).toSingle()))
            << "store of " << double(value);
    }
    EXPECT_EQ(fromLongDouble(1e39L).toSingle(), INFINITY);
    EXPECT_EQ(fromLongDouble(-1e39L).toSingle(), -INFINITY);
    // 2^-150 is halfway between 0 and 2^-149, and the tie goes to the even neighbour, 0. The next
    // value, 3 * 2^-151, is three quarters of 2^-149 and goes up.
    EXPECT_EQ(fromLongDouble(std::ldexp(1.0L, -150)).toSingle(), 0.0f) << "a tie below the smallest denormal";
    EXPECT_EQ(fromLongDouble(std::ldexp(3.0L, -151)).toSingle(), FLT_TRUE_MIN);
}

TEST(SoftExtendedTest, FloorAsTheEightyBitFormat) {
    Operands operands;
    for (int i = 0; i < kRandomCases; ++i) {
        // Scaling down by 0 to 79 binary places brings more of the large operands to where they
        // have a fraction. From 2^63 up a 64-bit value has none, and floor must return it
        // unchanged.
        const long double value = std::ldexp(operands.next(), -static_cast<int>(operands.raw() % 80));
        ASSERT_TRUE(sameBits(std::floor(value), fromLongDouble(value).floor())) << double(value);
    }
    EXPECT_TRUE(sameBits(-1.0L, SoftExtended(-0.0123f).floor()));
    EXPECT_TRUE(sameBits(-0.0L, SoftExtended(-0.0f).floor()));
    EXPECT_TRUE(sameBits(0.0L, SoftExtended(0.75f).floor()));
}

// Stands for significand * 2^exponent with its sign: {false, -64, 0x8000000000000000} is 2^63 *
// 2^-64 = 1/2.
struct Parts {
    bool negative;
    int exponent;
    std::uint64_t significand;

    SoftExtended value() const { return SoftExtended::fromParts(negative, exponent, significand); }
};

// The results belong to the 64-bit argument itself, not to the multiple of pi/2 it is near. So the
// cosine of pi/2 rounded to 64 bits is not 0 but about -2^-65, and a reduction with too few digits
// of pi would miss it.
struct TrigCase {
    Parts argument;
    Parts sine;
    Parts cosine;
};

// Correctly rounded to 64 bits from 600-bit values: the first six are arguments where the C
// library's sinl or cosl is one unit off; then multiples of pi/2 rounded to 64 bits (large k
// included), where the result is the tiny remainder; then 2^31, 2^-32 and 1/2.
// clang-format off
constexpr TrigCase kTrigCases[] = {
    {{true, -55, 0xE8745CD06243D2ACULL}, {false, -68, 0xBEEDAAD5E60B47BDULL}, {false, -64, 0xFFB8C34382E31789ULL}},
    {{false, -64, 0x8055B36BABEF7604ULL}, {false, -65, 0xF60DA12CA0E8573FULL}, {false, -64, 0xE0801D4B51B93593ULL}},
    {{true, -63, 0xBDBA3960AA4226EDULL}, {true, -64, 0xFEFF39F80F2B7DBCULL}, {false, -67, 0xB51D6DE969DCB670ULL}},
    {{false, -35, 0x87DCFFD1B0D7A692ULL}, {true, -64, 0xFFE3C4F9561FD3BCULL}, {false, -69, 0xF06C92E1522B2EB6ULL}},
    {{false, -44, 0xEF0047B5F2185E21ULL}, {false, -67, 0x817EB040E8316855ULL}, {true, -64, 0xFF7CDC90B4D238C4ULL}},
    {{true, -36, 0xC8AF196E060D1377ULL}, {false, -64, 0xFF99EEF4F64267FFULL}, {true, -68, 0xE482E1726AC931DAULL}},
    {{false, -63, 0xC90FDAA22168C235ULL}, {false, -63, 0x8000000000000000ULL}, {true, -129, 0xECE675D1FC8F8CBBULL}},
    {{false, -62, 0xC90FDAA22168C235ULL}, {true, -128, 0xECE675D1FC8F8CBBULL}, {true, -63, 0x8000000000000000ULL}},
    {{false, -61, 0x96CBE3F9990E91A8ULL}, {true, -63, 0x8000000000000000ULL}, {false, -126, 0xD8D66C2EBEB5D4C6ULL}},
    {{false, -61, 0xC90FDAA22168C235ULL}, {false, -127, 0xECE675D1FC8F8CBBULL}, {false, -63, 0x8000000000000000ULL}},
    {{false, -60, 0xAFEDDF4DDD3BA9EEULL}, {true, -63, 0x8000000000000000ULL}, {true, -126, 0xB0B658E8430264DCULL}},
    {{false, -56, 0x9D1462CEAA19D7B9ULL}, {true, -122, 0xE6EBF3F3F2AFDA0EULL}, {false, -63, 0x8000000000000000ULL}},
    {{false, -49, 0x977EF618517452F5ULL}, {false, -63, 0x8000000000000000ULL}, {true, -114, 0xEAD7EACF36384CB3ULL}},
    {{false, -43, 0xC90FE7331F12E44BULL}, {false, -63, 0x8000000000000000ULL}, {false, -108, 0xA1D35DAFCE09A9BEULL}},
    {{false, -33, 0xFFFFFFFF850F651BULL}, {true, -63, 0x8000000000000000ULL}, {false, -98, 0xFF0A753F34629326ULL}},
    {{false, -32, 0x8000000000000000ULL}, {true, -64, 0xF8A7C89F4D7CC236ULL}, {false, -66, 0xF38616A898F2A4A3ULL}},
    {{false, -95, 0x8000000000000000ULL}, {false, -95, 0x8000000000000000ULL}, {false, -63, 0x8000000000000000ULL}},
    {{false, -64, 0x8000000000000000ULL}, {false, -65, 0xF57743A2582F7F44ULL}, {false, -64, 0xE0A94032DBEA7CEEULL}},
};
// clang-format on

TEST(SoftExtendedTest, SineAndCosineAreCorrectlyRounded) {
    for (const TrigCase& c : kTrigCases) {
        const SoftExtended x = c.argument.value();
        EXPECT_TRUE(sameBits(toLongDouble(c.sine.value()), sine(x))) << "sine of " << double(toLongDouble(x));
        EXPECT_TRUE(sameBits(toLongDouble(c.cosine.value()), cosine(x))) << "cosine of " << double(toLongDouble(x));
        EXPECT_TRUE(sameBits(-toLongDouble(c.sine.value()), sine(-x))) << "sine is odd";
        EXPECT_TRUE(sameBits(toLongDouble(c.cosine.value()), cosine(-x))) << "cosine is even";
    }
    // At 2^-40 the sine falls short of x by x^3/6 and the cosine short of 1 by 2^-81. Both are far
    // less than half a unit in the last place, so the results are x and 1.
    const SoftExtended tiny = SoftExtended(std::ldexp(1.0f, -40));
    EXPECT_TRUE(sameBits(toLongDouble(tiny), sine(tiny)));
    EXPECT_TRUE(sameBits(1.0L, cosine(tiny)));
    EXPECT_TRUE(sameBits(-0.0L, sine(SoftExtended(-0.0f))));
    EXPECT_TRUE(sameBits(0.0L, sine(SoftExtended(std::ldexp(1.0f, 70))))) << "beyond the domain";
    EXPECT_TRUE(sameBits(1.0L, cosine(SoftExtended(-std::ldexp(1.0f, 62)))));
}

// The unit is the last of 64 bits of the larger magnitude, 2^(exponent - 64). For 1 and 1 - 2^-64
// the exponent is 1 and the unit 2^-63, which gives 0.5; two zeros give 0.
long double unitsApart(long double a, long double b) {
    int exponent = 0;
    std::frexp(std::fmax(std::fabs(a), std::fabs(b)), &exponent);
    return std::fabs(a - b) / std::ldexp(1.0L, exponent - 64);
}

TEST(SoftExtendedTest, SineAndCosineStayWithinOneUnitOfTheCLibrary) {
    Operands operands;
    for (int i = 0; i < kRandomCases / 3; ++i) {
        const int exponent = static_cast<int>(operands.raw() % 64) - 32;  // 2^-32 .. 2^31
        const long double magnitude =
            std::ldexp(static_cast<long double>(operands.raw() | (1ULL << 63)), exponent - 63);
        const long double x = (operands.raw() & 1) != 0 ? -magnitude : magnitude;
        // Bit equality would also fail where the library is the one that is off.
        ASSERT_LE(unitsApart(std::sin(x), toLongDouble(sine(fromLongDouble(x)))), 1.0L) << double(x);
        ASSERT_LE(unitsApart(std::cos(x), toLongDouble(cosine(fromLongDouble(x)))), 1.0L) << double(x);
    }
}

}  // namespace
}  // namespace molvekan::testing

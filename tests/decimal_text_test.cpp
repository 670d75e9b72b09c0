// Plain decimals: what is one (digits with at most one point inside them, at most 15 digits, a sign
// only where it is asked for), and the shortest text of a value read from one, which reads back as
// that very value.
#include "course/decimal_text.h"

#include <gtest/gtest.h>

#include <random>

namespace molvekan::testing {
namespace {

TEST(DecimalTextTest, TakesDigitsWithAtMostOnePointInside) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"0", 0},       {"7", 7},   {"4.2", 4.2},       {"0.5", 0.5},
                 {"5000", 5000}, {"007", 7}, {"12.125", 12.125}, {"123456789012345", 123456789012345.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(plainDecimal(c.text), c.value) << c.text;
        EXPECT_EQ(signedDecimal(c.text), c.value) << c.text;
    }
    EXPECT_EQ(signedDecimal("-2.5"), -2.5);
    EXPECT_EQ(signedDecimal("+2.5"), 2.5);
}

TEST(DecimalTextTest, RefusesEverythingElse) {
    for (const char* text : {"", ".", "3.", ".5", "1.2.3", "1e3", "0x10", " 3", "3 ", "3,5", "1234567890123456", "-",
                             "+", "--1", "inf", "nan"}) {
        EXPECT_FALSE(plainDecimal(text).has_value()) << text;
        EXPECT_FALSE(signedDecimal(text).has_value()) << text;
    }
    EXPECT_FALSE(plainDecimal("-1").has_value());
    EXPECT_FALSE(plainDecimal("+1").has_value());
}

TEST(DecimalTextTest, WritesTheFewestDecimalsThatReadBack) {
    EXPECT_EQ(decimalText(4.2), "4.2");
    EXPECT_EQ(decimalText(150), "150");
    EXPECT_EQ(decimalText(-0.5), "-0.5");
    EXPECT_EQ(decimalText(-0.0), "0");
    EXPECT_EQ(decimalText(*plainDecimal("0.00000000000001")), "0.00000000000001");
}

// Random texts of one to 15 digits with the point anywhere inside: the value written reads back
// bit for bit.
TEST(DecimalTextTest, EveryValueReadFromATextReadsBackFromItsShortestText) {
    std::mt19937_64 random(20260103);
    for (int i = 0; i < 100000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15);
        const int point = digits > 1 && random() % 4 != 0 ? 1 + static_cast<int>(random() % (digits - 1)) : -1;
        std::string text = random() % 2 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        const auto value = signedDecimal(text);
        ASSERT_TRUE(value.has_value()) << text;
        const std::string written = decimalText(*value);
        ASSERT_EQ(signedDecimal(written), *value) << text << " written as " << written;
        ASSERT_LE(written.size(), text.size()) << text;
    }
}

}  // namespace
}  // namespace molvekan::testing

// Exact decimal arithmetic: values brought into one form whatever their digits, order, sums and
// differences without rounding, the remainder of a division by a whole number towards minus
// infinity, and the plain text of a value.
#include "numbers/exact_decimal.h"

#include <gtest/gtest.h>

#include "numbers/number_conversion.h"

namespace molvekan::testing {
namespace {

// Reads a literal through convertNumber and hands on its exact value. A refused text only marks
// the test as failed; the comparison that asked for it still runs.
ExactDecimal decimal(std::string_view text) {
    const NumberConversion number = convertNumber(text);
    EXPECT_TRUE(number.accepted) << text;
    return number.exact;
}

TEST(ExactDecimalTest, TakesOneFormWhateverLeadingAndTrailingZeros) {
    // The arguments are sign, digits and power of ten: 001200 times 10^-3 and 12 times 10^-1 are
    // both 1.2, and must come out equal.
    EXPECT_EQ(exactDecimal(false, "001200", -3), exactDecimal(false, "12", -1));
    // The exponent 5 has to go as well, or this zero would differ from a default-made one.
    EXPECT_EQ(exactDecimal(true, "000", 5), ExactDecimal{}) << "zero has no sign";
    EXPECT_EQ(exactInteger(-360), exactDecimal(true, "36", 1));
    EXPECT_EQ(plainText(exactDecimal(true, "5", -3)), "-0.005");
    EXPECT_EQ(plainText(exactDecimal(false, "25", 2)), "2500");
    EXPECT_EQ(plainText(exactDecimal(false, "123", -1)), "12.3");
}

TEST(ExactDecimalTest, OrdersValuesBySignThenSize) {
    const struct {
        const char* a;
        const char* b;
        // The exact result expected of compare(a, b): -1, 0 or 1. In the 1e20 row the values
        // differ by 1, which a double could not tell apart.
        int order;
    } rows[] = {
        {"1", "1.005", -1}, {"1.005", "1", 1}, {"1", "1.000", 0},        {"1", "1.00000001", -1},
        {"-2", "1", -1},    {"-2", "-1", -1},  {"0", "-0.0001", 1},      {"1e20", "99999999999999999999", 1},
        {"0.7", ".70", 0},  {"1e-30", "0", 1}, {"123.45", "123.449", 1},
    };
    for (const auto& row : rows) EXPECT_EQ(compare(decimal(row.a), decimal(row.b)), row.order) << row.a << " " << row.b;
}

TEST(ExactDecimalTest, AddsAndSubtractsWithoutRounding) {
    EXPECT_EQ(plainText(difference(decimal("198.3"), decimal("18.3"))), "180");
    EXPECT_EQ(plainText(difference(decimal("0.7"), decimal("0.2"))), "0.5");
    EXPECT_EQ(plainText(difference(decimal("0.2"), decimal("0.7"))), "-0.5");
    // The sum needs 23 digits, more than a double carries.
    EXPECT_EQ(plainText(sum(decimal("1e20"), decimal("0.01"))), "100000000000000000000.01");
    EXPECT_EQ(plainText(sum(decimal("-5.5"), decimal("5.5"))), "0");
    EXPECT_EQ(plainText(sum(decimal("-5.5"), decimal("2.25"))), "-3.25");
    EXPECT_EQ(plainText(magnitude(decimal("-3.25"))), "3.25");
}

TEST(ExactDecimalTest, TheRemainderOfADivisionGoesTowardsMinusInfinity) {
    const struct {
        const char* value;
        // From 0 up to but not including 360, also for negative values: -725 is -3 * 360 + 355,
        // where a remainder cut towards zero would be -5.
        const char* rest;
    } rows[] = {
        {"0", "0"},         {"359.9", "359.9"},    {"360", "0"},        {"725.25", "5.25"},
        {"-0.5", "359.5"},  {"-360", "0"},         {"-725", "355"},     {"1e20", "280"},
        {"0.001", "0.001"}, {"-0.001", "359.999"}, {"3600.05", "0.05"},
    };
    for (const auto& row : rows) EXPECT_EQ(plainText(floorRemainder(decimal(row.value), 360)), row.rest) << row.value;
}

TEST(ExactDecimalTest, GivesTheNearestDouble) {
    // Compared without tolerance, since the literal 0.1 is itself the double nearest to one tenth.
    EXPECT_EQ(nearestDouble(decimal("0.1")), 0.1);
    EXPECT_EQ(nearestDouble(decimal("-245.5")), -245.5);
    EXPECT_EQ(nearestDouble(ExactDecimal{}), 0.0);
}

}  // namespace
}  // namespace molvekan::testing

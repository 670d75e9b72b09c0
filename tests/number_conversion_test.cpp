/*
 * Checks convertNumber against tables of typed lines, from plain decimals through ampersand forms
 * and type characters to the limits of a Single. expectRows converts the line of a row and
 * compares the outcome with the expected one through the bitwise operator== below, and PrintTo
 * makes a mismatch readable. That comparison leaves out the exact decimal number, which has a test
 * of its own. The tests share nothing but constants, so their order does not matter.
 */
#include "numbers/number_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace molvekan {

// Values compare bit for bit, so a negative zero or a neighbouring Single is told apart.
bool operator==(const NumberConversion& a, const NumberConversion& b) {
    // Plain float equality would take -0 for 0 and hide a lost sign rule. The exact member is not
    // compared, which lets the tables leave it empty.
    return a.accepted == b.accepted && a.message == b.message &&
           std::bit_cast<std::uint32_t>(a.value) == std::bit_cast<std::uint32_t>(b.value);
}

// GoogleTest finds this by the type's namespace, so it stands outside the unnamed one. The
// hexadecimal form tells neighbours apart: the Single after 1 prints as 0x1.000002p+0, but as
// plain 1 in the six decimal digits that follow.
void PrintTo(const NumberConversion& outcome, std::ostream* out) {
    if (outcome.accepted) {
        *out << "accepted " << std::hexfloat << outcome.value << std::defaultfloat << " (" << outcome.value << ")";
    } else {
        *out << "refused with \"" << refusalMessageText(outcome.message) << "\"";
    }
}

namespace {

// The line is a view and owns no text, so a string built at run time must outlive the call that
// reads it.
struct Row {
    std::string_view line;
    NumberConversion expected;
};

// The empty second argument is harmless, since the comparison does not look at the exact number.
NumberConversion accepts(Single value) { return NumberConversion::accept(value, {}); }
// A refusal without a message is an outcome of its own: a line that fails with Type mismatch or
// Overflow does not match it.
const NumberConversion kRefused = NumberConversion::refuse(RefusalMessage::None);
const NumberConversion kTypeMismatch = NumberConversion::refuse(RefusalMessage::TypeMismatch);
const NumberConversion kOverflow = NumberConversion::refuse(RefusalMessage::Overflow);

// EXPECT rather than ASSERT lets the remaining rows run after a failure, and the quoted line tells
// which row it was.
void expectRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        EXPECT_EQ(convertNumber(row.line), row.expected) << "line \"" << row.line << "\"";
    }
}

TEST(NumberConversion, TypedLinesOfTheEditorsTable) {
    expectRows({
        {"", accepts(0)},       {"1.5", accepts(1.5f)}, {"1,5", kRefused},       {" 12 ", accepts(12)},
        {"1 2", accepts(12)},   {"- 5", accepts(-5)},   {"12abc", kRefused},     {"1e3", accepts(1000)},
        {"1D3", accepts(1000)}, {"1E", accepts(1)},     {".5", accepts(0.5f)},   {".", accepts(0)},
        {"-", accepts(0)},      {"&H1F", accepts(31)},  {"&HFFFF", accepts(-1)}, {"&17", accepts(15)},
        {"&H", accepts(0)},     {"12%", accepts(12)},   {"1.5%", kTypeMismatch}, {"3E38", accepts(3E38f)},
        {"4E38", kOverflow},    {"1E400", kOverflow},   {"4E38x", kOverflow},    {"\x01", kRefused},
    });
}

// Besides the Single, the number the line names exactly, as far as its digits count.
TEST(NumberConversion, AnAcceptedLineNamesItsNumberExactly) {
    // The exact number keeps what a Single loses: 1.00000001 would be 1 as a Single. It stops at
    // eighteen significant digits, so the final 9 of 1234567890123456789 becomes 0, and it is 0
    // where the Single falls to zero, as for 1e-50.
    const struct {
        std::string_view line;
        const char* exact;
    } rows[] = {
        {"198.3", "198.3"},
        {"0.80", "0.8"},
        {" - . 5 ", "-0.5"},
        {"1 000", "1000"},
        {"1.5e3", "1500"},
        {"25D-3", "0.025"},
        {"12%", "12"},
        {"&H1F", "31"},
        {"&HFFFF", "-1"},
        {"1.00000001", "1.00000001"},
        {"1234567890123456789", "1234567890123456780"},
        {"0.1234567890123456789", "0.123456789012345678"},
        {"1e-50", "0"},
        {"-0", "0"},
    };
    for (const auto& row : rows) {
        const NumberConversion number = convertNumber(row.line);
        ASSERT_TRUE(number.accepted) << row.line;
        EXPECT_EQ(plainText(number.exact), row.exact) << row.line;
    }
}

// Zero comes out positive even behind a minus, which the bitwise comparison would notice. With a
// zero mantissa the exponent has no effect, so 0E999 does not overflow.
TEST(NumberConversion, DecimalFormWithoutMantissaDigitsIsZero) {
    expectRows({
        {"E5", accepts(0)},
        {"-.", accepts(0)},
        {"+", accepts(0)},
        {"   ", accepts(0)},
        {"-0", accepts(0)},
        {"-0.000", accepts(0)},
        {"0E999", accepts(0)},
    });
}

// Blanks do not separate numbers: 1e3 4 has the exponent 34, not an exponent 3 with something left
// over. They may also stand before the type character.
TEST(NumberConversion, BlanksAreSkippedAnywhereInsideTheDecimalForm) {
    expectRows({
        {"1 000", accepts(1000)},
        {"  - 1 . 2 5  ", accepts(-1.25f)},
        {"+ 7", accepts(7)},
        {"1 E 3", accepts(1000)},
        {"2 e - 1", accepts(0.2f)},
        {"1D +2", accepts(100)},
        {"12 %", accepts(12)},
        {"1.5 !", accepts(1.5f)},
        {"1 2 #  ", accepts(12)},
        {"1e3 4", accepts(1E34f)},
    });
}

// A byte left over refuses the line, but an exponent cut off at its end counts as zero: 1E+ is 1,
// while 1E+x is refused for the x. A tab is no blank here. The row with a NUL gives its length,
// because a view made from the bare literal would stop at the NUL and test an accepted 5.
TEST(NumberConversion, DecimalFormEndsAtTheFirstByteThatCannotContinueIt) {
    expectRows({
        {"1.2.3", kRefused},
        {"1..", kRefused},
        {"--5", kRefused},
        {"+-5", kRefused},
        {"1E+", accepts(1)},
        {"1E-", accepts(1)},
        {"1E+x", kRefused},
        {"1EE", kRefused},
        {"12dbc", kRefused},
        {"1 5,", kRefused},
        {",", kRefused},
        {"5\t", kRefused},
        {std::string_view("5\0", 2), kRefused},
        {"1e3+4", kRefused},
    });
}

// The places after the point and the exponent add up: .000125e4 is 125 with six places less four,
// 125E-2, so 1.25.
TEST(NumberConversion, MantissaAndExponentPlacesCombine) {
    expectRows({
        {"0.05", accepts(0.05f)},
        {"000120", accepts(120)},
        {"12.5E-1", accepts(1.25f)},
        {".000125e4", accepts(1.25f)},
        {"1250000e-6", accepts(1.25f)},
        {"1e-0", accepts(1)},
        {"-2.5D+2", accepts(-250)},
        {"1E0038", accepts(1E38f)},
    });
}

// Values up to FFFF are read as signed sixteen bits, larger ones as signed thirty-two: FFFF is -1
// and 10000 is 65536. A minus is not applied to the sixteen-bit reading: &H-8001 is -32769,
// although 8001 by itself would stand for -32767. 7FFFFFFF is 2147483647, which as a Single rounds
// to 2147483648.
TEST(NumberConversion, AmpersandFormsReadSixteenOrThirtyTwoBits) {
    expectRows({
        {"&HFFFF", accepts(-1)},
        {"&H8000", accepts(-32768)},
        {"&H7FFF", accepts(32767)},
        {"&H10000", accepts(65536)},
        {"&HFFFFFFFF", accepts(-1)},
        {"&H80000000", accepts(-2147483648.0f)},
        {"&H7FFFFFFF", accepts(2147483648.0f)},
        {"&hff", accepts(255)},
        {"&HaBc", accepts(0xABC)},
        {"&O17", accepts(15)},
        {"&o777", accepts(511)},
        {"&177777", accepts(-1)},
        {"&200000", accepts(65536)},
        {"&-17", accepts(-15)},
        {"&+17", accepts(15)},
        {"&H-1", accepts(-1)},
        {"&H-8000", accepts(-32768)},
        {"&H-8001", accepts(-32769)},
        {"&O-10", accepts(-8)},
        {"&", accepts(0)},
        {"&O", accepts(0)},
        {"&H-", accepts(0)},
        {"  &H1F  ", accepts(31)},
    });
}

// Unlike the decimal form, this one takes no blanks between its parts, and a sign belongs after
// the base letter. In &H1E3 the E is a digit, giving 483, not an exponent.
TEST(NumberConversion, AmpersandFormsDigitsRunOnlyAsFarAsTheBaseAllows) {
    expectRows({
        {"&8", kRefused},
        {"&18", kRefused},
        {"&O19", kRefused},
        {"&H1G", kRefused},
        {"&H 1F", kRefused},
        {"& 17", kRefused},
        {"&H- 1", kRefused},
        {"&+-1", kRefused},
        {"&-H1F", kRefused},
        {"&H1F,", kRefused},
        {"&H1.5", kRefused},
        {"&H1E3", accepts(0x1E3)},
    });
}

// The width follows from the value, not from the count of digits: fourteen zeros before FFFF still
// leave a sixteen-bit -1. Higher digits fall away without an overflow, so 123456789 keeps
// 23456789.
TEST(NumberConversion, AmpersandFormsKeepTheLowThirtyTwoBitsOfLongerDigits) {
    expectRows({
        {"&H100000000", accepts(0)},
        {"&H1FFFFFFFF", accepts(-1)},
        {"&H123456789", accepts(0x23456789)},
        {"&H00000000000000FFFF", accepts(-1)},
        {"&-H", kRefused},
    });
}

// The percent sign and the ampersand judge the spelling as well as the range: 12.% and 12E0% are
// mismatches although both are worth 12. The range is checked before rounding to a Single, or
// 2147483647& would become 2147483648 and fail. A second type character is a leftover byte.
TEST(NumberConversion, TypeCharacters) {
    expectRows({
        {"12!", accepts(12)},
        {"12#", accepts(12)},
        {"1.5#", accepts(1.5f)},
        {"1E3!", accepts(1000)},
        {".!", accepts(0)},
        {"%", accepts(0)},
        {"-32768%", accepts(-32768)},
        {"32767%", accepts(32767)},
        {"32768%", kTypeMismatch},
        {"-32769%", kTypeMismatch},
        {"12.%", kTypeMismatch},
        {"12E0%", kTypeMismatch},
        {"12E%", kTypeMismatch},
        {"1D3%", kTypeMismatch},
        {"0000012%", accepts(12)},
        {"-0%", accepts(0)},
        {"12&", accepts(12)},
        {"-2147483648&", accepts(-2147483648.0f)},
        {"2147483647&", accepts(2147483648.0f)},
        {"2147483648&", kTypeMismatch},
        {"-2147483649&", kTypeMismatch},
        {"40000&", accepts(40000)},
        {"1.5&", kTypeMismatch},
        {"99999999999999999999%", kTypeMismatch},
        {"12%%", kRefused},
        {"12!#", kRefused},
        {"12% x", kRefused},
        {"12$", kRefused},
    });
}

// The range check sees the signed value, so FFFF passes the percent sign as -1 and 10000 fails as
// 65536. A blank before the type character refuses the line here, though 12 % is fine in decimal.
TEST(NumberConversion, TypeCharactersAfterTheAmpersandForm) {
    expectRows({
        {"&H1F!", accepts(31)},
        {"&H1F#", accepts(31)},
        {"&HFFFF%", accepts(-1)},
        {"&H8000%", accepts(-32768)},
        {"&H10000%", kTypeMismatch},
        {"&H10000&", accepts(65536)},
        {"&HFFFFFFFF&", accepts(-1)},
        {"&H%", accepts(0)},
        {"&H1F %", kRefused},
    });
}

// The type character is judged first, then the size, then what is left of the line. So 1.5%x is a
// mismatch, 4E38#x an overflow, and 3E38x is refused without a message because just the x is
// wrong.
TEST(NumberConversion, ChecksRunInTheirOrder) {
    expectRows({
        {"1.5%x", kTypeMismatch},
        {"4E38%", kTypeMismatch},
        {"1E400%", kTypeMismatch},
        {"4E38!", kOverflow},
        {"4E38#x", kOverflow},
        {"4E38,5", kOverflow},
        {"-4E38 x", kOverflow},
        {"3E38x", kRefused},
    });
}

// Doubles near 1E18 are 128 apart. The ending 600 lies 56 above the halfway point and falls back
// to it, while 610 lies 66 above and moves on to the next double. Leading zeros are not counted,
// and digits past the eighteenth still hold their places.
TEST(NumberConversion, OnlyTheFirstEighteenSignificantDigitsCount) {
    // 1000000087385964544 lies halfway between two Singles and is a double. The eighteen counted
    // digits of the first line give exactly it, so the tie goes to the even Single below; the
    // nineteenth digit 9 would have lifted the double above it and the Single to the next one.
    expectRows({
        {"1000000087385964609", accepts(1000000053026226176.0f)},
        {"1000000087385964600", accepts(1000000053026226176.0f)},
        {"1000000087385964610", accepts(1000000121745702912.0f)},
        {"0.000001000000087385964609E24", accepts(1000000053026226176.0f)},
        {"10000000873859646.09E2", accepts(1000000053026226176.0f)},
        {"1000000087385964609999999999999e-12", accepts(1000000053026226176.0f)},
    });
}

// Converting straight to a Single would fail the first rows. 1.0000000596046449 goes up because it
// lies about 1.2E-16 above the halfway point, more than half a double step of 1.1E-16.
TEST(NumberConversion, RoundsToTheNearestDoubleThenToTheNearestSingle) {
    expectRows({
        // Halfway between 1 and the next Single by less than half a double step: the double is
        // exactly the halfway point and the tie goes to 1, where a direct rounding goes up.
        {"1.00000005960464478", accepts(1.0f)},
        {"1.0000000596046448", accepts(1.0f)},
        {"1.0000000596046449", accepts(1.00000011920928955078125f)},
        // Ties between Singles go to the even one.
        {"16777217", accepts(16777216.0f)},
        {"16777219", accepts(16777220.0f)},
        {"0.1", accepts(0.1f)},
        {"-0.1", accepts(-0.1f)},
        {"3.4028234E38", accepts(FLT_MAX)},
    });
}

// Overflow is decided on the double. The halfway point counts as too large, since the tie would go
// to the even neighbour, 2 to the 128th, which no Single holds.
TEST(NumberConversion, OverflowBoundaryLiesHalfwayAboveTheLargestSingle) {
    expectRows({
        {"3.4028235E+38", accepts(FLT_MAX)},
        {"3.40282356E38", accepts(FLT_MAX)},
        {"3.402823567797336E38", accepts(FLT_MAX)},
        {"-3.40282356E38", accepts(-FLT_MAX)},
        {"340282356779733600000000000000000000000#", accepts(FLT_MAX)},
        // The halfway point itself, and values just below it whose nearest double is it.
        {"340282356779733661637539395458142568448", kOverflow},
        {"3.4028235677973366E38", kOverflow},
        {"3.40282357E38", kOverflow},
        {"3.4028236E+38", kOverflow},
        {"-3.4028236E38", kOverflow},
        {"1E39", kOverflow},
    });
}

// Such exponents fit no integer type, so they have to saturate: one that wrapped round could turn
// an overflow into an ordinary number. In the last row the 1 stands at the fiftieth place and E50
// brings it back to 1.
TEST(NumberConversion, HugeExponentDigitStrings) {
    expectRows({
        {"1E99999999999999999999999999999", kOverflow},
        {"1E-99999999999999999999999999999", accepts(0)},
        {"-1E-99999999999999999999999999999", accepts(0)},
        {"0.00000000000000000000000000000000000000000000000001E50", accepts(1)},
    });
}

// 1 with 380 zeros is beyond a double, and so is its counterpart below, yet the results are
// ordinary. The places must therefore be combined with the exponent before a double is made: 380
// less 400 gives 1E-20.
TEST(NumberConversion, LongDigitRunsOnlyMoveThePoint) {
    const std::string manyZeros(380, '0');
    const std::string wholeDigits = "1" + manyZeros + "E-400";
    const std::string fractionDigits = "0." + manyZeros + "25E381";
    const std::string leadingBlanks = std::string(300, ' ') + "7";
    expectRows({
        {wholeDigits, accepts(1E-20f)},
        {fractionDigits, accepts(2.5f)},
        {leadingBlanks, accepts(7)},
    });
}

// The smallest Single is 2 to the -149th, about 1.4E-45. 1E-45 is more than half of it and rounds
// up, 7E-46 is just under half and becomes zero, without its sign if it had one.
TEST(NumberConversion, ValuesBelowTheNormalSingleRangeAreKeptOrBecomeZero) {
    expectRows({
        {"1.5E-39", accepts(0x1.0556400000000p-129f)},
        {"1E-45", accepts(0x1p-149f)},
        {"7E-46", accepts(0)},
        {"1E-50", accepts(0)},
        {"1E-400", accepts(0)},
        {"-1E-50", accepts(0)},
        {"-1E-45", accepts(-0x1p-149f)},
    });
}

// None has an empty text, so a caller can show the text without asking first whether there is one.
TEST(NumberConversion, RefusalMessageTexts) {
    EXPECT_EQ(refusalMessageText(RefusalMessage::None), "");
    EXPECT_EQ(refusalMessageText(RefusalMessage::TypeMismatch), "Type mismatch");
    EXPECT_EQ(refusalMessageText(RefusalMessage::Overflow), "Overflow");
}

}  // namespace
}  // namespace molvekan

// Number templates: the scan, the decimal form of a Single, the rounding to the field, the fixed,
// "%" and exponent forms, and writeNumber on the screen with its refused templates.
// Expected texts are written with · for a blank, as the output tables of the program show them.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "numbers/templates.h"
#include "tests/support/console_fixture.h"

namespace molvekan::testing {
namespace {

std::string shown(std::string_view withDots) {
    constexpr std::string_view kDot = "\u00B7";
    std::string text;
    while (!withDots.empty()) {
        const bool dot = withDots.starts_with(kDot);
        text += dot ? ' ' : withDots.front();
        withDots.remove_prefix(dot ? kDot.size() : 1);
    }
    return text;
}

// The whole output of a valid template, as the pure formatter gives it.
std::string formatted(std::string_view numberTemplate, Single value) {
    const TemplateField field = scanTemplate(numberTemplate);
    EXPECT_EQ(field.fault, TemplateFault::None) << numberTemplate;
    return std::string(field.prefix) + formatField(field, value) + std::string(field.suffix);
}

// ---- Scan ----

struct ScanCase {
    std::string_view numberTemplate;
    std::string_view prefix;
    int integerPositions;
    bool point;
    int decimals;
    int width;
    std::string_view suffix;
};

constexpr ScanCase kScanCases[] = {
    {"  ##", "  ", 2, false, 0, 2, ""},
    {"  ##.##", "  ", 2, true, 2, 5, ""},
    {"  ###", "  ", 3, false, 0, 3, ""},
    {"  #.##", "  ", 1, true, 2, 4, ""},
    {" ##", " ", 2, false, 0, 2, ""},
    {" ###.##", " ", 3, true, 2, 6, ""},
    {" ###", " ", 3, false, 0, 3, ""},
    // A point starts the field only when a "#" follows it.
    {"a.b.##", "a.b", 0, true, 2, 3, ""},
    {"##.", "", 2, true, 0, 3, ""},
    // Any other character ends the field; a second point or field is literal text.
    {"x##y", "x", 2, false, 0, 2, "y"},
    {"#.#.#", "", 1, true, 1, 3, ".#"},
    {"##,##", "", 2, false, 0, 2, ",##"},
    {"+##", "+", 2, false, 0, 2, ""},
};

TEST(TemplateScanTest, SplitsPrefixFieldAndSuffix) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.numberTemplate);
        const TemplateField field = scanTemplate(c.numberTemplate);
        EXPECT_EQ(field.fault, TemplateFault::None);
        EXPECT_EQ(field.prefix, c.prefix);
        EXPECT_EQ(field.integerPositions, c.integerPositions);
        EXPECT_EQ(field.point, c.point);
        EXPECT_EQ(field.decimals, c.decimals);
        EXPECT_EQ(field.width(), c.width);
        EXPECT_EQ(field.suffix, c.suffix);
    }
}

TEST(TemplateScanTest, RefusesEmptyFieldlessAndTooWideTemplates) {
    EXPECT_EQ(scanTemplate("").fault, TemplateFault::Empty);
    EXPECT_EQ(scanTemplate("  ").fault, TemplateFault::NoField);
    EXPECT_EQ(scanTemplate("a.b").fault, TemplateFault::NoField);
    EXPECT_EQ(scanTemplate("abc").prefix, "abc");
    EXPECT_EQ(scanTemplate(std::string(25, '#')).fault, TemplateFault::FieldTooWide);
    EXPECT_EQ(scanTemplate(std::string(12, '#') + "." + std::string(12, '#')).fault, TemplateFault::FieldTooWide);
    EXPECT_EQ(scanTemplate(std::string(24, '#')).fault, TemplateFault::None);
    EXPECT_EQ(scanTemplate(std::string(11, '#') + "." + std::string(12, '#')).fault, TemplateFault::None);
}

// ---- Decimal form ----

struct DigitsCase {
    Single value;
    bool negative;
    std::string_view digits;
    int pointPosition;
};

const DigitsCase kDigitsCases[] = {
    {2.675F, false, "2674999952316284", 1},   // 2.6749999523162841796875
    {12.345F, false, "1234500026702881", 2},  // 12.34500026702880859375
    {0.5F, false, "5", 0},
    {0.0123F, false, "1229999959468842", -1},
    {0.1F, false, "1000000014901161", 0},
    {-5.0F, true, "5", 1},
    {1E10F, false, "1", 11},
    {0.0F, false, "0", 0},
    {-0.0F, false, "0", 0},
    // 0.10001373291015625 has 17 digits and ends in a 5: the half goes away from zero.
    {13109.0F / 131072.0F, false, "1000137329101563", 0},
    {FLT_MAX, false, "3402823466385289", 39},
    {-std::numeric_limits<Single>::denorm_min(), true, "1401298464324817", -44},
    {std::numeric_limits<Single>::infinity(), false, "3402823466385289", 39},
    {-std::numeric_limits<Single>::infinity(), true, "3402823466385289", 39},
    {std::numeric_limits<Single>::quiet_NaN(), false, "0", 0},
};

TEST(DecimalDigitsTest, GivesTheExactStoredValueToSixteenDigits) {
    for (const DigitsCase& c : kDigitsCases) {
        SCOPED_TRACE(c.value);
        const DecimalDigits d = decimalDigits(c.value);
        EXPECT_EQ(d.negative, c.negative);
        EXPECT_EQ(d.digits, c.digits);
        EXPECT_EQ(d.pointPosition, c.pointPosition);
    }
}

struct RoundCase {
    std::string_view digits;
    int pointPosition;
    int count;
    std::string_view roundedDigits;
    int roundedPointPosition;
};

constexpr RoundCase kRoundCases[] = {
    {"12345", 2, 4, "1235", 2}, {"12344", 2, 4, "1234", 2},
    {"129", 1, 2, "13", 1},     {"1995", 1, 3, "2", 1},  // the carry leaves trailing zeros, which are dropped
    {"9996", 1, 3, "1", 2},                              // a carry out of the first digit
    {"5", -2, 0, "1", -1},  // nothing kept, the first dropped digit rounds up to the last place
    {"4", -2, 0, "0", 0},       {"123", 3, 3, "123", 3},
    {"123", 3, 7, "123", 3},    {"987", 2, -1, "0", 0},
};

TEST(DecimalDigitsTest, RoundsByTheFirstDroppedDigitAndKeepsTheSign) {
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(std::string(c.digits) + " to " + std::to_string(c.count));
        const DecimalDigits rounded =
            roundToDigits(DecimalDigits{true, std::string(c.digits), c.pointPosition}, c.count);
        EXPECT_TRUE(rounded.negative);
        EXPECT_EQ(rounded.digits, c.roundedDigits);
        EXPECT_EQ(rounded.pointPosition, c.roundedPointPosition);
    }
}

// ---- Formatting ----

struct FormatCase {
    std::string_view numberTemplate;
    Single value;
    std::string_view output;
};

const FormatCase kFormatCases[] = {
    // The exact stored value decides, not its 7-digit form.
    {"  #.##", 2.675F, "··2.67"},
    {"##.##", 0.005F, "·0.00"},
    {"##.##", 0.006F, "·0.01"},
    {"#.##", 0.125F, "0.13"},
    {"#", 0.5F, "1"},
    {"##", 2.5F, "·3"},
    {"##", -2.5F, "-3"},
    // Rounding can cause the overflow.
    {"##", 99.995F, "%100"},
    {"#.##", 9.996F, "%10.00"},
    // A leading zero needs a free position.
    {"#.##", 0.5F, "0.50"},
    {"#.##", -0.5F, "-.50"},
    {".##", 0.5F, ".50"},
    {".##", -0.5F, "%-.50"},
    {".##", 5.0F, "%5.00"},
    {"##.", 3.0F, "·3."},
    // Zero of either sign has no minus; a negative value rounded to zero keeps it.
    {"##.##", 0.0F, "·0.00"},
    {"##.##", -0.0F, "·0.00"},
    {"##.##", -0.0004F, "-0.00"},
    // The fixed form takes up to four positions more, the exponent form from five on.
    {"##", 123456.0F, "%123456"},
    {"##", 1234567.0F, "%·1E+06"},
    {"##", 999999.5F, "%·1E+06"},
    // The exponent form is rounded from the value itself.
    {"##", 1000000.125F, "%·1E+06"},
    {"##", 1234567.5F, "%·1E+06"},
    {"##", 1499999.5F, "%·1E+06"},  // rounded to the field first it would be 1500000
    {"###.##", 1E10F, "%·10.00E+09"},
    {"#", 1E10F, "%1E+10"},
    // Past the 16 digits of the decimal form every place is a zero.
    {"########################", 1E30F, "%·10000000150474660000000E+08"},
    {"########################", 123456789012.0F, "············123456790528"},
    // Literal text around the field.
    {"x##y", 5.0F, "x·5y"},
    {"##,##", 5.0F, "·5,##"},
};

TEST(FormatFieldTest, RoundsAtTheFieldsLastPlaceAndMarksTooWideValues) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(std::string(c.numberTemplate) + " with " + std::to_string(c.value));
        EXPECT_EQ(formatted(c.numberTemplate, c.value), shown(c.output));
    }
}

// ---- writeNumber on the screen ----

constexpr std::array<std::string_view, 7> kTemplates = {"  ##", "  ##.##", "  ###", "  #.##", " ##", " ###.##", " ###"};

struct TableRow {
    Single value;
    std::array<std::string_view, kTemplates.size()> outputs;
};

const TableRow kOutputTable[] = {
    {0.0F, {"···0", "···0.00", "····0", "··0.00", "··0", "···0.00", "···0"}},
    {0.5F, {"···1", "···0.50", "····1", "··0.50", "··1", "···0.50", "···1"}},
    {2.5F, {"···3", "···2.50", "····3", "··2.50", "··3", "···2.50", "···3"}},
    {12.345F, {"··12", "··12.35", "···12", "··%12.35", "·12", "··12.35", "··12"}},
    {59.995F, {"··60", "··59.99", "···60", "··%59.99", "·60", "··59.99", "··60"}},
    {180.0F, {"··%180", "··%180.00", "··180", "··%180.00", "·%180", "·180.00", "·180"}},
    {-5.0F, {"··-5", "··-5.00", "···-5", "··%-5.00", "·-5", "··-5.00", "··-5"}},
    {-0.004F, {"··-0", "··-0.00", "···-0", "··-.00", "·-0", "··-0.00", "··-0"}},
    {-0.5F, {"··-1", "··-0.50", "···-1", "··-.50", "·-1", "··-0.50", "··-1"}},
    {-12.25F, {"··%-12", "··%-12.25", "··-12", "··%-12.25", "·%-12", "·-12.25", "·-12"}},
    {123.0F, {"··%123", "··%123.00", "··123", "··%123.00", "·%123", "·123.00", "·123"}},
    {1234.567F, {"··%1235", "··%1234.57", "··%1235", "··%1234.57", "·%1235", "·%1234.57", "·%1235"}},
    {1E10F, {"··%·1E+10", "··%·1.00E+10", "··%·10E+09", "··%0.10E+11", "·%·1E+10", "·%·10.00E+09", "·%·10E+09"}},
    {-1E10F, {"··%-1E+10", "··%-1.00E+10", "··%-10E+09", "··%-.10E+11", "·%-1E+10", "·%-10.00E+09", "·%-10E+09"}},
};

class WriteNumberTest : public ConsoleTest {
protected:
    static constexpr int kRow = 5;
    static constexpr int kColumn = 10;
    static constexpr int kShownColumns = 20;

    // Writes at kRow, kColumn over a row of "x", so that written blanks show as erased cells and
    // anything written past the output would show too.
    std::string writtenOver(std::string_view numberTemplate, Single value) {
        fillRow(kRow);
        console.locate(kRow, kColumn);
        console.writeNumber(numberTemplate, value);
        return cells(kRow, kColumn, kColumn + kShownColumns - 1);
    }

    void fillRow(int r) {
        console.locate(r, 1);
        console.writeText(std::string(ScreenState::kColumns, 'x'));
    }

    static std::string followedByX(std::string_view output) {
        std::string text = shown(output);
        text.resize(kShownColumns, 'x');
        return text;
    }
};

TEST_F(WriteNumberTest, WritesTheOutputTableOfTheSevenTemplates) {
    for (const TableRow& row : kOutputTable) {
        for (std::size_t t = 0; t < kTemplates.size(); ++t) {
            SCOPED_TRACE(std::string(kTemplates[t]) + " with " + std::to_string(row.value));
            EXPECT_EQ(writtenOver(kTemplates[t], row.value), followedByX(row.outputs[t]));
            EXPECT_EQ(cursorRow(), kRow);
            EXPECT_EQ(cursorColumn(), kColumn + static_cast<int>(shown(row.outputs[t]).size()));
        }
    }
}

TEST_F(WriteNumberTest, WritesTheLiteralsOnBothSidesOfTheField) {
    EXPECT_EQ(writtenOver("<##.#>", 2.25F), followedByX("<·2.3>"));
}

TEST_F(WriteNumberTest, LaterTextContinuesRightAfterTheOutput) {
    console.locate(7, 1);
    console.writeNumber("  ##.##", 12.345F);
    console.writeText("|");
    EXPECT_EQ(cells(7, 1, 9), "  12.35| ");
}

TEST_F(WriteNumberTest, ALongerOutputThanTheRestOfTheRowWrapsWhereTheRowEnds) {
    console.locate(3, 76);
    console.writeNumber(" ###.##", 123.45F);
    EXPECT_EQ(cells(3, 76, 80), " 123.");
    EXPECT_EQ(cells(4, 1, 3), "45 ");
    EXPECT_EQ(cursorRow(), 4);
    EXPECT_EQ(cursorColumn(), 3);
}

TEST_F(WriteNumberTest, OutputEndingInColumnEightyLeavesTheWrapPending) {
    fillRow(4);
    console.locate(3, 74);
    console.writeNumber(" ###.##", 123.45F);
    EXPECT_EQ(cells(3, 74, 80), " 123.45");
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(cursorColumn(), 81);
    EXPECT_EQ(cells(4, 1, 1), "x");
}

TEST_F(WriteNumberTest, AcceptsTwentyFourPositions) {
    EXPECT_EQ(writtenOver(std::string(24, '#'), 5.0F), followedByX(std::string(23, ' ') + "5"));
}

struct RefusedCase {
    std::string name;
    std::string numberTemplate;
    std::string_view writtenFirst;
};

const RefusedCase kRefusedCases[] = {
    {"empty", "", ""},
    {"blanks only", "  ", "··"},
    {"no field", "ab.c", "ab.c"},
    {"25 integer positions", "··" + std::string(25, '#'), "··"},
    {"25 positions with the point", "a" + std::string(12, '#') + "." + std::string(12, '#'), "a"},
};

TEST_F(WriteNumberTest, RefusedTemplatesEndTheRunWithIllegalFunctionCall) {
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        FakePlatform freshPlatform;
        Console freshConsole(freshPlatform);
        freshConsole.setGraphicsMode();
        freshConsole.writeText(std::string(kShownColumns, 'x'));
        freshConsole.locate(1, 1);
        const std::string numberTemplate = shown(c.numberTemplate);
        EXPECT_EQ(exitStatusOf([&] { freshConsole.writeNumber(numberTemplate, 1.0F); }), 5);
        EXPECT_EQ(freshPlatform.standardOutput.rfind("\nIllegal function call in module MOLVEKAN at address ", 0), 0u)
            << freshPlatform.standardOutput;
        EXPECT_EQ(cellsText(freshConsole.surface(), 1, 1, kShownColumns), followedByX(c.writtenFirst));
    }
}

}  // namespace
}  // namespace molvekan::testing

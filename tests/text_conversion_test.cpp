/*
 * Checks convertText against tables of typed lines, each paired with the text it must give or with
 * a refusal. The tests hand their rows to expectRows, which compares the whole optional, so an
 * empty text and a refusal stay distinct.
 */
#include "numbers/text_conversion.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace molvekan {
namespace {

struct Row {
    std::string_view line;
    std::optional<std::string> expected;  // no value: the line is refused
};

const std::optional<std::string> kRefused;

void expectRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        EXPECT_EQ(convertText(row.line), row.expected) << "line \"" << row.line << "\"";
    }
}

TEST(TextConversion, TypedLinesOfTheEditorsTable) {
    expectRows({
        {"", ""},
        {"  j  ", "j"},
        {"\"j\"", "j"},
        {"\" j \"", " j "},
        {"\"j", "j"},
        {"j,k", kRefused},
        {"\"j\"x", kRefused},
        {"J", "J"},
    });
}

TEST(TextConversion, UnquotedTextRunsToTheEndWithoutItsTrailingBlanks) {
    // Blanks here are spaces alone: "j\t " loses its last space but keeps the tab. A quote after
    // the first letter is plain text, and bytes above 0x7F pass unchanged.
    expectRows({
        {"   ", ""},
        {"ja bitte  ", "ja bitte"},
        {"  N e i n", "N e i n"},
        {"j\"a\"", "j\"a\""},
        {"\x84\x94\x81\xe1\xf8", "\x84\x94\x81\xe1\xf8"},
        {"\x01\t", "\x01\t"},
        {"j\t ", "j\t"},
    });
}

TEST(TextConversion, CommaOutsideQuotesRefuses) {
    expectRows({
        {",", kRefused},
        {"j,", kRefused},
        {"  ,j", kRefused},
        {"\"j\",", kRefused},
        {"\"j\" ,k", kRefused},
        {"\"j,k\"", "j,k"},
        {"\"j,k", "j,k"},
    });
}

TEST(TextConversion, QuotedTextKeepsEverythingUpToTheNextQuote) {
    // A doubled quote is no escape: in "a""b" the second quote closes the text, and what follows
    // it refuses the line.
    expectRows({
        {"\"\"", ""},
        {"  \"j\"   ", "j"},
        {"\"", ""},
        {"\"  ", "  "},
        {"\"j  ", "j  "},
        {"\"a\"\"b\"", kRefused},
        {"\"j\" \"", kRefused},
        {" \"x\" y", kRefused},
        {"\"\t\"", "\t"},
    });
}

}  // namespace
}  // namespace molvekan

// The page's start line fields: a line from the boats and their length or from the line's length,
// with the bias; no line and no note for empty fields or a boat length alone; and a note for each
// text that gives no line.
#include "course/start_line_fields.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

TEST(StartLineFieldsTest, GiveALineFromTheBoatsOrTheLinesLength) {
    const FieldsLine fleet = startLineFromFields({"20", "4.2", "", "5"});
    ASSERT_TRUE(fleet.line);
    EXPECT_EQ(fleet.note, "");
    EXPECT_NEAR(fleet.line->metres(), 126, 1e-9);
    EXPECT_EQ(fleetLengthText(*fleet.line), "20 Boote \u00D7 4.2 m \u00D7 1.5");
    EXPECT_EQ(fleet.line->bias, 5);
    const FieldsLine given = startLineFromFields({" ", "4.2", " 150 ", "-2.5"});
    ASSERT_TRUE(given.line);
    EXPECT_EQ(given.line->metres(), 150);
    EXPECT_EQ(given.line->bias, -2.5);
    EXPECT_EQ(startLineFromFields({"", "", "150", ""}).line->bias, 0);
}

TEST(StartLineFieldsTest, GiveNoLineWithANoteForWhatIsWrong) {
    const struct {
        StartLineFields fields;
        const char* note;
    } cases[] = {
        {{"", "", "", ""}, ""},
        {{"", "4.2", "", ""}, ""},
        {{"0", "4.2", "", ""}, "keine Bootszahl, 1 bis 500"},
        {{"20.5", "4.2", "", ""}, "keine Bootszahl, 1 bis 500"},
        {{"20", "0", "", ""}, "keine Bootsl\u00E4nge, \u00FCber 0 bis 5000 m"},
        {{"", "", "5001", ""}, "keine Linie, \u00FCber 0 bis 5000 m"},
        {{"", "", "150", "50"}, "keine Drehung, \u221245 bis 45\u00B0"},
        {{"", "", "150m", ""}, "keine Linie, \u00FCber 0 bis 5000 m"},
        {{"20", "4.2", "150", ""}, "Boote oder Linie, nicht beides"},
        {{"20", "", "", ""}, "Bootsl\u00E4nge fehlt"},
        {{"", "4.2", "", "5"}, "Drehung nur mit Booten oder Linie"},
    };
    for (const auto& c : cases) {
        const FieldsLine got = startLineFromFields(c.fields);
        EXPECT_FALSE(got.line.has_value()) << c.note;
        EXPECT_EQ(got.note, c.note);
    }
}

}  // namespace
}  // namespace molvekan::testing

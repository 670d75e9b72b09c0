// The card's notes on a course or first leg whose echo on the form reads otherwise: more decimals
// than the field shows, or too wide for it. The echoes are the form's own, made where the
// confirmed pass is handed over; values the fields show as they are get no note.
#include "course/entry_echo_note.h"

#include <gtest/gtest.h>

#include "calculator/course_handover.h"
#include "calculator/geometry.h"
#include "course/course_card.h"
#include "numbers/single_arithmetic.h"

namespace molvekan::testing {
namespace {

CourseMarks handedOver(Single course, Single legLength) {
    const MarkPosition start{54, 0, 10, 0};
    const CourseInput input{course, legLength};
    return handedOverCourse(computeMarks(SingleArithmetic{}, start, input), input);
}

struct EchoCase {
    Single course;
    Single legLength;
    std::vector<std::string> notes;
};

class EntryEchoNoteTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(EntryEchoNoteTest, NamesWhatTheFormShowsOtherwise) {
    const EchoCase& c = GetParam();
    EXPECT_EQ(entryEchoNotes(handedOver(c.course, c.legLength)), c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EntryEchoNoteTest,
    ::testing::Values(EchoCase{225, 0.8f, {}}, EchoCase{360, 1.25f, {}}, EchoCase{-45, 0, {}},
                      EchoCase{182.6f, 1, {"Kurs als 182.6\u00B0 gerechnet; das Formular zeigt 183"}},
                      EchoCase{0, 10, {"L\u00E4nge als 10 sm gerechnet; das Formular zeigt %10.00"}},
                      EchoCase{0, 1.005f, {"L\u00E4nge als 1.005 sm gerechnet; das Formular zeigt 1.00"}},
                      EchoCase{-0.4f,
                               0.125f,
                               {"Kurs als \u22120.4\u00B0 gerechnet; das Formular zeigt -0",
                                "L\u00E4nge als 0.125 sm gerechnet; das Formular zeigt 0.13"}},
                      EchoCase{1000, 1, {"Kurs als 1000\u00B0 gerechnet; das Formular zeigt %1000"}}));

TEST(EntryEchoNoteTest, StandsBelowTheEntriesOfTheCardAfterTheStartsNotes) {
    CourseMarks marks = handedOver(182.6f, 10);
    const std::string card = courseCard(marks, std::nullopt, std::chrono::sys_seconds{});
    EXPECT_NE(card.find("  L\u00E4nge von (0) nach (1)  10 sm\n"
                        "  Kurs als 182.6\u00B0 gerechnet; das Formular zeigt 183\n"
                        "  L\u00E4nge als 10 sm gerechnet; das Formular zeigt %10.00\n\n"),
              std::string::npos)
        << card;
}

}  // namespace
}  // namespace molvekan::testing

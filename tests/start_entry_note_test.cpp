// How an entered start is taken where its echo on the form reads otherwise, per axis: the
// sentence with the entry and the position it came to, and for degrees and minutes of opposite
// signs what to type for the position the degrees name. A start that reads as its echo gets none.
#include "course/start_entry_note.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

// Gives startEntryNotes a position and compares the notes it returns, in order, with the expected
// sentences. Each axis of a position is a pair of degrees and minutes with a sign of its own, and
// the position is their sum. A note has the sentence on how the entry was taken and, in some
// cases, advice on what to type instead. The cases are independent of each other and share no
// state.
struct NoteCase {
    const char* what;
    StoredPosition start;
    // Latitude comes before longitude; an empty list means that both axes read as their echo.
    std::vector<StartEntryNote> notes;
};

class StartEntryNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(StartEntryNoteTest, SaysHowTheStartWasTaken) {
    const std::vector<StartEntryNote> notes = startEntryNotes(GetParam().start);
    // Stops here on a different count, since the loop indexes both lists by the same i.
    ASSERT_EQ(notes.size(), GetParam().notes.size()) << GetParam().what;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].taken, GetParam().notes[i].taken);
        // The advice is optional, and std::nullopt equals just an empty one, so advice that should
        // not be there fails too.
        EXPECT_EQ(notes[i].advice, GetParam().notes[i].advice);
    }
}

// -71 and +19 come to -71 + 19/60, which is 70° 41' W, while the degrees name 71° 19' W; the
// advice is to enter both with a minus. -0 and +30 come to 0° 30' N, and the sign of the zero
// still makes the advice one for south. -41.5 and +29 come to 41° 01' S and get no advice despite
// the opposite signs, as the degrees are not whole.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartEntryNoteTest,
    ::testing::Values(NoteCase{"as the echo reads", {{54, 30.125f}, {10, 45}}, {}},
                      NoteCase{"west entered mixed",
                               {{41, 29}, {-71, 19}},
                               {{"Start als \u221271\u00B0 +19' = 070\u00B0 41.00' W gerechnet",
                                 "f\u00FCr 071\u00B0 19' W \u221271 und \u221219 eingeben"}}},
                      NoteCase{"west entered right",
                               {{50, 48}, {-1, -5}},
                               {{"Start als \u22121\u00B0 \u22125' = 001\u00B0 05.00' W gerechnet", std::nullopt}}},
                      NoteCase{"south and west",
                               {{-33, -50}, {151, 15}},
                               {{"Start als \u221233\u00B0 \u221250' = 33\u00B0 50.00' S gerechnet", std::nullopt}}},
                      NoteCase{"degrees that are not whole",
                               {{54.5f, 0}, {10, 0}},
                               {{"Start als 54.5\u00B0 +0' = 54\u00B0 30.00' N gerechnet", std::nullopt}}},
                      NoteCase{"minutes of 60 and more",
                               {{54, 75}, {10, 0}},
                               {{"Start als 54\u00B0 +75' = 55\u00B0 15.00' N gerechnet", std::nullopt}}},
                      NoteCase{"north degrees with south minutes",
                               {{54, -5.5f}, {10, 0}},
                               {{"Start als 54\u00B0 \u22125.5' = 53\u00B0 54.50' N gerechnet",
                                 "f\u00FCr 54\u00B0 05.5' N 54 und 5.5 eingeben"}}},
                      NoteCase{"a minus zero for the degrees counts",
                               {{-0.0f, 30}, {-0.0f, -30}},
                               {{"Start als \u22120\u00B0 +30' = 00\u00B0 30.00' N gerechnet",
                                 "f\u00FCr 00\u00B0 30' S \u22120 und \u221230 eingeben"},
                                {"Start als \u22120\u00B0 \u221230' = 000\u00B0 30.00' W gerechnet", std::nullopt}}},
                      NoteCase{"both axes, mixed and not whole",
                               {{-41.5f, 29}, {-71, 19}},
                               {{"Start als \u221241.5\u00B0 +29' = 41\u00B0 01.00' S gerechnet", std::nullopt},
                                {"Start als \u221271\u00B0 +19' = 070\u00B0 41.00' W gerechnet",
                                 "f\u00FCr 071\u00B0 19' W \u221271 und \u221219 eingeben"}}}));

}  // namespace
}  // namespace molvekan::testing

// The re-lay card's text for one wind shift: old and new positions side by side, the moves, the
// new ranges from the start and the course board as decided (calculator/course_board), its
// bearing magnetic with a variation and true (said so) without one.
#include <gtest/gtest.h>

#include "course/relay_card.h"

namespace molvekan::testing {
namespace {

// 1750000000 seconds after the Unix epoch is 2025-06-15 15:06:40 UTC, the time on the card's
// second line; a fixed time lets the text be compared exactly.
const std::chrono::sys_seconds kTime{std::chrono::seconds{1750000000}};

// The last two texts are the old and the new first leg in sea miles, in that order: "1", "1.2"
// prints as "länger: 1.2 sm statt 1 sm". The bool marks a turn of exactly half a circle.
const CourseBoard kTwentyToStarboardLonger{TurnSign::Starboard, 20, false, LengthSign::Longer, "1", "1.2"};
const CourseBoard kTwentyToPortShorter{TurnSign::Port, 20, false, LengthSign::Shorter, "1.2", "1"};

// The first worked example, turned 20 degrees to starboard on a longer first leg; the stored
// positions of both passes as the program computes them.
CourseMarks laid() {
    // Each mark is {latitude, longitude}, each of those {degrees, minutes}, in the order START,
    // MARK1, MARK2, MARK3; the course and the first leg follow. So {54, 0.75f} prints as 54°
    // 00.75' N.
    return courseMarks(
        {{{{54, 0}, {10, 0}}, {{54, 1}, {10, 0}}, {{54, 0.75f}, {9, 59.263f}}, {{54, 0.25f}, {9, 59.263f}}}}, 0, 1);
}

// START is the same as in laid(), so the card says "bleibt" for it. MARK1 lies 1.2 * cos 20° =
// 1.1276 minutes north of it.
CourseMarks relaid() {
    return courseMarks({{{{54, 0}, {10, 0}},
                         {{54, 1.1276f}, {10, 0.6996f}},
                         {{54, 0.9566f}, {9, 59.8937f}},
                         {{54, 0.4393f}, {9, 59.6747f}}}},
                       20, 1.2f);
}

// Empty lines are kept as empty strings, since the expected card holds some; text after the last
// newline is dropped. "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(text.substr(at, end - at));
    return out;
}

// The top of the card is compared line by line, the rest by parts. A variation of -3.5 is west and
// is added to a true bearing to make it magnetic: 020.1° becomes 023.6°.
TEST(RelayCardTest, ShowsOldAndNewPositionsTheMovesTheNewRangesAndTheBoard) {
    const std::string card = relayCard(laid(), relaid(), kTwentyToStarboardLonger, -3.5, kTime);
    const std::vector<std::string> expected{
        "Bahnmarken verlegen, Olympisches Trapez",
        "molvekan, 2025-06-15 15:06:40 UTC",
        "",
        "Eingabe",
        "  Start (0)               Breite 54° 0'  Länge 10° 0'",
        "  Kurs von (0) nach (1)   0° → 20°",
        "  Länge von (0) nach (1)  1 sm → 1.2 sm",
        "  Missweisung             3.5° W",
        "",
        "Positionen (WGS84)",
        "          alt                            neu",
        "  START   54° 00.00' N   010° 00.00' E   bleibt",
        "  MARK1   54° 01.00' N   010° 00.00' E   54° 01.13' N   010° 00.70' E",
        "  MARK2   54° 00.75' N   009° 59.26' E   54° 00.96' N   009° 59.89' E",
        "  MARK3   54° 00.25' N   009° 59.26' E   54° 00.44' N   009° 59.67' E",
        "",
    };
    const std::vector<std::string> got = lines(card);
    // It has to stop the test here, because the loop below indexes got by the expected lines and
    // would run past the end of a shorter card.
    ASSERT_GE(got.size(), expected.size()) << card;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]) << card;
    for (const char* part :
         {"\nVersetzen            rw      mw       sm        m\n  MARK1          ",
          "\nVom Start            rw      mw       sm        m\n  START → MARK1  020.1°  023.6°     1.20     2227\n",
          "\nKurstafel\n  Kurs zur Marke 1        024° mw\n"
          "  Kursänderung            grünes Dreieck: 20.0° nach Steuerbord\n"
          "  Länge                   + (länger: 1.2 sm statt 1 sm)\n",
          "\nrw rechtweisend, mw missweisend, sm Seemeilen, m Meter\n"}) {
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;
    }
}

// The pin of a line of 150 m from 54° N 10° E: at 270° for course 0 and at 290° for course 20, by
// GeodSolve 53.99999998 9.99771257 and 54.00046090 9.99785050, 52.09 m apart at 010.0°.
TEST(RelayCardTest, AStartLineHasThePinsOldAndNewPositionItsMoveAndTheNewLine) {
    // A fixed length of 150 m and no bias, so the pin is square to the course on the port side: 20
    // - 90 gives 290°. Both passes get the line, since the pin moves with the course although
    // START stays. The 52 m of its move are 0.03 sm.
    const StartLineSettings line{150.0, 0};
    const std::string card =
        relayCard(withStartLine(laid(), line), withStartLine(relaid(), line), kTwentyToStarboardLonger, -3.5, kTime);
    for (const char* part :
         {"  MARK3   54° 00.25' N   009° 59.26' E   54° 00.44' N   009° 59.67' E\n"
          "  PIN     54° 00.00' N   009° 59.86' E   54° 00.03' N   009° 59.87' E\n\n",
          "  PIN            010.0°  013.5°     0.03       52\n\nVom Start",
          "\nStartlinie           rw      mw       sm        m\n"
          "  START → PIN    290.0°  293.5°     0.08      150\n"
          "  PIN                     54° 00.03' N   009° 59.87' E\n"
          "  Länge                   150 m (vorgegeben)\n",
          "  Linienmitte             eine halbe Linie (75 m) an Backbord von START\n\nKurstafel\n"}) {
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;
    }
    EXPECT_EQ(relayCard(laid(), relaid(), kTwentyToStarboardLonger, -3.5, kTime).find("PIN"), std::string::npos)
        << "no line, no pin";
}

// The passes are swapped, so the course goes from 20 back to 0 and the leg from 1.2 to 1 sm.
// Without a variation the magnetic column and its entry in the legend go too, hence the search for
// " mw" at the end.
TEST(RelayCardTest, GivesTheBoardsBearingTrueAndSaysSoWithoutAVariation) {
    const std::string card = relayCard(relaid(), laid(), kTwentyToPortShorter, std::nullopt, kTime);
    for (const char* part :
         {"  Kurs zur Marke 1        000° rw (rechtweisend: keine Missweisung angegeben)\n",
          "  Kursänderung            rotes Rechteck: 20.0° nach Backbord\n",
          "  Länge                   − (kürzer: 1 sm statt 1.2 sm)\n", "\nrw rechtweisend, sm Seemeilen, m Meter\n"}) {
        EXPECT_NE(card.find(part), std::string::npos) << part << "\n" << card;
    }
    EXPECT_EQ(card.find(" mw"), std::string::npos) << card;
}

TEST(RelayCardTest, NamesNoSignForAnUnchangedCourseAndLengthAndNoBearingForALegOfNoLength) {
    CourseMarks same = laid();
    // 0.25 is exact in binary and lies midway between 0.2 and 0.3; the card is expected to show
    // 0.2.
    same.course = 0.25;
    const CourseBoard unchanged{TurnSign::None, 0.25, false, LengthSign::None, "1", "1"};
    const std::string card = relayCard(laid(), same, unchanged, std::nullopt, kTime);
    EXPECT_NE(card.find("  Kursänderung            kein Zeichen (0.2°, unter 0.5°)\n"), std::string::npos) << card;
    EXPECT_NE(card.find("  Länge                   kein Zeichen (gleich lang: 1 sm)\n"), std::string::npos) << card;
    // The board is handed in as decided, so it can say 180 degrees although these marks turn by
    // 0.25: the card prints the board's turn and does not work it out from the marks.
    const CourseBoard halfTurn{TurnSign::Starboard, 180, true, LengthSign::None, "1", "1"};
    EXPECT_NE(relayCard(laid(), same, halfTurn, std::nullopt, kTime)
                  .find("  Kursänderung            grünes Dreieck: 180.0° nach Steuerbord (beide Wege gleich lang)\n"),
              std::string::npos);
    // All four marks lie on START, so the first leg has no direction and the board shows a dash.
    // MARK1 still has a move: from 54° 01' back to 54° 00', due south, 1855 m or 1.00 sm.
    const CourseMarks none =
        courseMarks({{{{54, 0}, {10, 0}}, {{54, 0}, {10, 0}}, {{54, 0}, {10, 0}}, {{54, 0}, {10, 0}}}}, 0, 0);
    const std::string zero = relayCard(laid(), none, unchanged, std::nullopt, kTime);
    EXPECT_NE(zero.find("  Kurs zur Marke 1        – (erster Schenkel ohne Länge)\n"), std::string::npos) << zero;
    EXPECT_NE(zero.find("  MARK1          180.0°     1.00     1855\n"), std::string::npos) << zero;
}

}  // namespace
}  // namespace molvekan::testing

// The mark-laying card: its whole text for a worked example with a variation, the columns without
// one, how a start that reads otherwise than its echo is explained, bearings rounded into 000.0 to
// 359.9 with a dash for a leg the card shows as 0 m, the line in the card's place for a mark beyond
// a pole, and the start line's block for a line from the fleet or of a length given.
#include "course/course_card.h"

#include <gtest/gtest.h>

namespace molvekan::testing {
namespace {

using std::chrono::sys_seconds;

const sys_seconds kTime{std::chrono::seconds{1750000212}};  // 2025-06-15 15:10:12 UTC

// The first worked example as the mark table stores it.
CourseMarks firstExample() {
    // Start and marks 1 to 3, each as latitude and longitude in degrees and minutes, then the
    // course 0 and the length 1. Marks 2 and 3 lie 0.74 minutes of longitude west of the start,
    // which at 54 degrees north is about 0.43 sea miles.
    return courseMarks(
        {{{{54, 0}, {10, 0}}, {{54, 1.0f}, {10, 0}}, {{54, 0.75f}, {9, 59.26296f}}, {{54, 0.25f}, {9, 59.26296f}}}}, 0,
        1);
}

// West is negative and the magnetic bearing is the true one minus the variation: 329.9 − (−3.5) =
// 333.4. The round's 2.51 is not the sum of the rounded legs, which would be 2.50; it comes from
// the unrounded length, 4641 m / 1852 = 2.506.
TEST(CourseCardTest, HoldsTheEntriesThePositionsAndTheLegsTrueAndMagnetic) {
    EXPECT_EQ(courseCard(firstExample(), -3.5, kTime),
              "Bahnmarken-Karte, Olympisches Trapez\n"
              "molvekan, 2025-06-15 15:10:12 UTC\n"
              "\n"
              "Eingabe\n"
              "  Start (0)               Breite 54\u00B0 0'  L\u00E4nge 10\u00B0 0'\n"
              "  Kurs von (0) nach (1)   0\u00B0\n"
              "  L\u00E4nge von (0) nach (1)  1 sm\n"
              "  Missweisung             3.5\u00B0 W\n"
              "\n"
              "Positionen (WGS84)\n"
              "  START   54\u00B0 00.00' N   010\u00B0 00.00' E\n"
              "  MARK1   54\u00B0 01.00' N   010\u00B0 00.00' E\n"
              "  MARK2   54\u00B0 00.75' N   009\u00B0 59.26' E\n"
              "  MARK3   54\u00B0 00.25' N   009\u00B0 59.26' E\n"
              "\n"
              "Vom Start            rw      mw       sm        m\n"
              "  START \u2192 MARK1  000.0\u00B0  003.5\u00B0     1.00     1855\n"
              "  START \u2192 MARK2  329.9\u00B0  333.4\u00B0     0.87     1608\n"
              "  START \u2192 MARK3  299.9\u00B0  303.4\u00B0     0.50      929\n"
              "\n"
              "Bahn                 rw      mw       sm        m\n"
              "  START \u2192 MARK1  000.0\u00B0  003.5\u00B0     1.00     1855\n"
              "  MARK1 \u2192 MARK2  240.1\u00B0  243.6\u00B0     0.50      929\n"
              "  MARK2 \u2192 MARK3  180.0\u00B0  183.5\u00B0     0.50      928\n"
              "  MARK3 \u2192 START  119.9\u00B0  123.4\u00B0     0.50      929\n"
              "  Runde                             2.51     4641\n"
              "\n"
              "rw rechtweisend, mw missweisend, sm Seemeilen, m Meter\n");
}

TEST(CourseCardTest, WithoutAVariationThereIsNoMagneticColumn) {
    // No variation is not the same as a variation of zero: it removes the column, the entry and
    // the abbreviation in the last line. The headings are matched with their exact spacing, so a
    // leftover column would be noticed.
    const std::string card = courseCard(firstExample(), std::nullopt, kTime);
    EXPECT_NE(card.find("Bahn                 rw       sm        m\n"), std::string::npos) << card;
    EXPECT_NE(card.find("  START \u2192 MARK1  000.0\u00B0     1.00     1855\n"), std::string::npos) << card;
    EXPECT_NE(card.find("  Runde                     2.51     4641\n"), std::string::npos) << card;
    EXPECT_EQ(card.find("Missweisung"), std::string::npos);
    EXPECT_NE(card.find("\nrw rechtweisend, sm Seemeilen, m Meter\n"), std::string::npos);
}

TEST(CourseCardTest, AStartThatReadsOtherwiseIsExplainedBelowTheEntries) {
    // The degrees are −71 but the minutes +19, and the two are added: −71° + 19' is 70° 41' west,
    // not 71° 19'. The card has to echo the entry as typed, say how it was read, and show what to
    // enter for the other place.
    const CourseMarks marks = courseMarks(
        {{{{41, 29}, {-71, 19}}, {{40, 29}, {-71, 19}}, {{40, 30}, {-71, 19.5f}}, {{41, 0}, {-71, 19.5f}}}}, 180, 1);
    const std::string card = courseCard(marks, std::nullopt, kTime);
    EXPECT_NE(card.find("  Start (0)               Breite 41\u00B0 29'  L\u00E4nge \u221271\u00B0 19'\n"
                        "  Kurs von (0) nach (1)   180\u00B0\n"
                        "  L\u00E4nge von (0) nach (1)  1 sm\n"
                        "  Start als \u221271\u00B0 +19' = 070\u00B0 41.00' W gerechnet;\n"
                        "    f\u00FCr 071\u00B0 19' W \u221271 und \u221219 eingeben\n"
                        "\n"),
              std::string::npos)
        << card;
    // The position is the one that was calculated with, not the one the entry seems to say.
    EXPECT_NE(card.find("  START   41\u00B0 29.00' N   070\u00B0 41.00' W\n"), std::string::npos) << card;
}

// The card reads only the record: legs given here by hand.
TEST(CourseCardTest, BearingsRoundIntoOneTurnAndALegOfNoLengthHasNone) {
    // A copy whose legs no longer fit its positions, which shows that the card prints the stored
    // legs and does not work them out again.
    CourseMarks marks = firstExample();
    // 359.96 rounds to 360.0 and must be written as 000.0. With 12 degrees east, the magnetic
    // bearing is 347.96, shown as 348.0.
    marks.fromStart[0].bearing = 359.96;
    // Here the subtraction goes below zero: 0.04 − 12 = −11.96, which becomes 348.04 after a full
    // turn is added.
    marks.fromStart[1].bearing = 0.04;
    // A leg of zero metres with a bearing of 123: the dash must replace the stored number.
    marks.fromStart[2] = {0, 3, 0, 123};
    const std::string card = courseCard(marks, 12, kTime);
    EXPECT_NE(card.find("  START \u2192 MARK1  000.0\u00B0  348.0\u00B0"), std::string::npos) << card;
    EXPECT_NE(card.find("  START \u2192 MARK2  000.0\u00B0  348.0\u00B0"), std::string::npos) << card;
    EXPECT_NE(card.find("  START \u2192 MARK3       \u2013       \u2013     0.00        0\n"), std::string::npos)
        << card;
}

TEST(CourseCardTest, AStartLineHasItsBlockAfterThePositions) {
    // Twenty boats of 4.2 m at a factor of 1.5 give 126 m, half of it 63 m. The pin lies to port,
    // square to the course of 0 at 270 degrees, and the bias of 5 turns it to 275, or 278.5
    // magnetic.
    const CourseMarks marks = withStartLine(firstExample(), {FleetLine{20, 4.2, 1.5}, 5});
    const std::string card = courseCard(marks, -3.5, kTime);
    EXPECT_NE(card.find("  MARK3   54\u00B0 00.25' N   009\u00B0 59.26' E\n"
                        "\n"
                        "Startlinie           rw      mw       sm        m\n"
                        "  START \u2192 PIN    275.0\u00B0  278.5\u00B0     0.07      126\n"
                        "  PIN                     54\u00B0 00.01' N   009\u00B0 59.89' E\n"
                        "  L\u00E4nge                   126 m = 20 Boote \u00D7 4.2 m \u00D7 1.5\n"
                        "  Drehung                 5\u00B0 nach Luv (Pinende bevorzugt)\n"
                        "  Linienmitte             eine halbe Linie (63 m) an Backbord von START\n"
                        "\n"
                        "Vom Start"),
              std::string::npos)
        << card;
}

TEST(CourseCardTest, ALineOfAGivenLengthSaysSoAndABiasDownwindFavoursTheCommitteeBoat) {
    // A plain number of metres in place of a fleet. The leg's row rounds it to 333, while the
    // length keeps its decimal. The negative bias turns the line the other way, 270 − 2.5 = 267.5.
    const CourseMarks marks = withStartLine(firstExample(), {333.3, -2.5});
    const std::string card = courseCard(marks, std::nullopt, kTime);
    EXPECT_NE(card.find("Startlinie           rw       sm        m\n"
                        "  START \u2192 PIN    267.5\u00B0     0.18      333\n"),
              std::string::npos)
        << card;
    EXPECT_NE(card.find("  L\u00E4nge                   333.3 m (vorgegeben)\n"
                        "  Drehung                 2.5\u00B0 nach Lee (Startschiff bevorzugt)\n"
                        "  Linienmitte             eine halbe Linie (166.7 m) an Backbord von START\n"),
              std::string::npos)
        << card;
    // A bias of zero favours neither end, so it has a wording of its own.
    const std::string square = courseCard(withStartLine(firstExample(), {100.0, 0}), std::nullopt, kTime);
    EXPECT_NE(square.find("  Drehung                 0\u00B0 (rechtwinklig zum Kurs)\n"), std::string::npos) << square;
}

TEST(CourseCardTest, WithoutALineTheCardHasNoStartLine) {
    EXPECT_EQ(courseCard(firstExample(), -3.5, kTime).find("Startlinie"), std::string::npos);
}

// A first leg of no length from a start of 54.3 degrees: mark 1's stored degrees and minutes
// differ from the start's in their last bits, a few millimetres the card shows as 0 m. Those
// legs have no bearing either, START → MARK1 and MARK3 → START among them.
TEST(CourseCardTest, ALegShownAsNoMetresHasNoBearing) {
    const StoredPosition start{{54.3f, 0}, {10, 0}};
    const StoredPosition mark{{54, 17.99995f}, {10, 0}};
    // The three marks are one and the same point, so only the two legs that touch the start have a
    // length at all.
    const CourseMarks marks = courseMarks({{start, mark, mark, mark}}, 0, 0);
    // Guards the case itself: if the stored values met exactly, the test would no longer show that
    // a leg is judged by the metres displayed and not by the tiny length behind them.
    ASSERT_GT(marks.loop[0].metres, 0) << "the legs from the start have a length, if a tiny one";
    const std::string card = courseCard(marks, std::nullopt, kTime);
    for (const char* leg : {"  START \u2192 MARK1       \u2013     0.00        0\n",
                            "  MARK3 \u2192 START       \u2013     0.00        0\n"}) {
        EXPECT_NE(card.find(leg), std::string::npos) << leg << card;
    }
}

TEST(CourseCardTest, AMarkBeyondAPoleGetsALineInsteadOfACard) {
    // A course of 0 over 120 sea miles adds two degrees to latitude 89, which gives 91. MARK2, at
    // 90° 1', is beyond the pole as well, but the line names just the first such mark.
    const CourseMarks marks =
        courseMarks({{{{89, 0}, {10, 0}}, {{91, 0}, {10, 0}}, {{90, 1}, {9, 0}}, {{89, 0}, {9, 0}}}}, 0, 120);
    EXPECT_EQ(withheldCardLine(marks), "Keine Karte: MARK1 liegt jenseits des Pols, auf 91\u00B0 Breite");
    EXPECT_EQ(beyondPoleText(marks), "MARK1 lies beyond the pole, at latitude 91\u00B0");
    // An empty text is the sign that nothing stands in the way of a card.
    EXPECT_EQ(withheldCardLine(firstExample()), "");
    EXPECT_FALSE(withStartLine(marks, {150.0, 0}).startLine.has_value()) << "no line for marks that are not placed";
}

}  // namespace
}  // namespace molvekan::testing

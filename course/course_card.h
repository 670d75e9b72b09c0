// The mark-laying card: plain UTF-8 text in German, one printed page, made to be read out over
// the radio. The entries as typed and how the start was taken where its echo reads otherwise; the
// four positions with hemisphere letters; the start line, when one was laid; range and bearing
// from the start to each mark and of each leg of the loop, with its total; bearings true (and
// magnetic, with a variation) to a tenth of a degree, ranges in sea miles to the hundredth and in
// metres. Pure: the caller gives the time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "course/card_table.h"
#include "course/course_marks.h"

namespace molvekan {

// The name a page offers the card under for download.
inline constexpr std::string_view kCardDownloadName = "molvekan-karte.txt";

// The marks must be placed. variationEast: degrees east (west negative), or nothing for a card
// with true bearings only.
std::string courseCard(const CourseMarks& marks, std::optional<double> variationEast,
                       std::chrono::sys_seconds writtenAt);

// The parts of the card that the re-lay card repeats: the line of the start as entered; the
// variation, when the card has one, and how the start was taken; a leg's label ("  START → MARK1");
// the table of ranges and bearings from the start to each mark.
std::string startEntryLine(const CourseMarks& marks);
void writeVariationAndStartNotes(CardText& card, const CourseMarks& marks);
std::string legLabel(const CourseMarks& marks, const CourseLeg& leg);
void writeFromStart(CardText& card, const CourseMarks& marks);

// What stands in the card's place when a mark is no position, in one German line:
// "Keine Karte: MARK1 liegt jenseits des Pols, auf 91.0167° Breite".
std::string withheldCardLine(const CourseMarks& marks);

}  // namespace molvekan

// The start line on the cards: the way from START to the pin in the cards' table (bearing true
// and, with a variation, magnetic; the length in sea miles and metres), the pin's position with
// hemisphere letters, the line's length and how it was found ("126 m = 20 Boote × 4.2 m × 1.5"),
// the bias, and where the line's middle lies: half a line to port of START, the committee boat.
#pragma once

#include "course/card_table.h"
#include "course/start_line.h"

namespace molvekan {

void writeStartLine(CardText& card, const StartLine& line);

// Metres to the tenth, without a tenth of 0: "126 m", "33.3 m".
std::string metresText(double metres);

}  // namespace molvekan

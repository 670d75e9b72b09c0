// The fixed picture the program works on: the framed title box at the top right, the sketch of
// the trapezoid course with its marks labelled at the left, and the entry and result form with
// underscore placeholders. Leaves the colour at 4.
#pragma once

namespace molvekan {

class Console;

void drawForm(Console& console);

}  // namespace molvekan

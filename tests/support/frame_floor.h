// The fewest bytes that bring an erased terminal of 80x30 at 16 colours to show a picture, taken
// in reading order: each cell that is not blank as its character, once; the colour at each change
// between such cells (each sequence of the 16 colours is five bytes); and each way from one such
// cell to the next by the shortest move a terminal has for it (blanks over the blank cells between,
// a count right or left, carriage return and line feeds, a move to the column or to the cell).
// Nothing else: no erase, no cursor. A renderer's first frame is measured against it.
#pragma once

#include <cstddef>

#include "platform/surface.h"

namespace molvekan::testing {

struct FrameFloor {
    std::size_t characters = 0;
    std::size_t colours = 0;
    std::size_t moves = 0;
    std::size_t total() const { return characters + colours + moves; }
};

FrameFloor frameFloorAtSixteenColours(const Surface& picture);

}  // namespace molvekan::testing

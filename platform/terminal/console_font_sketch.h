// The course sketch for a terminal whose font has no Braille (the Linux console): each cell that
// would be shown as Braille dots is shown as the box-drawing or block character, or slash, that
// its dots look most like. Every character here is in the console's code page 437 font.
#pragma once

namespace molvekan {

// `dots` are the Braille bits of the cell (U+2800 + dots): the left column top to bottom 0x01,
// 0x02, 0x04, 0x40, the right column 0x08, 0x10, 0x20, 0x80.
char32_t consoleFontSketchCharacter(unsigned dots);

}  // namespace molvekan

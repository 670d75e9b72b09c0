// The 256 glyphs of 8x16 pixels in code page 437 order, read from a PSF console font.
// PSF1 and PSF2, plain or gzip-compressed; glyphs are placed by the font's own Unicode table.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace molvekan {

// Row r of a glyph is glyph[r]; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 16>;

struct Font {
    std::array<Glyph, 256> glyphs{};
};

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses PSF data (already decompressed). Throws FontError, saying what is wrong, when it is no
// 8x16 PSF font: a PSF2 without glyphs, with glyph data overlapping its header or reaching past
// the end is refused, and so is a font that lacks the glyph of any of the code page's bytes 1 to
// 255 (its glyphs cut short, its Unicode table naming too few); the message lists those bytes.
// The work grows with the data's size alone: the Unicode table is read once.
Font parsePsfFont(const std::vector<std::uint8_t>& data);

}  // namespace molvekan

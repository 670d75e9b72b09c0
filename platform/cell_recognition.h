// Reads the characters back from the pixels: each 8x16 cell is matched against the font.
// A cell shows a glyph when all its set pixels share one colour and their pattern is a glyph;
// anything else (line pixels, mixed colours) is described by Braille dots of its 4x4 blocks.
// The terminal display and the text snapshot both see the screen through this one piece.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

#include "platform/font.h"
#include "platform/surface.h"

namespace molvekan {

struct CellView {
    enum class Kind : std::uint8_t {
        Blank,      // all 128 pixels are colour 0
        Character,  // the set pixels share one colour and form a glyph of the font
        Braille,    // anything else, shown by the dots of its 4x4 blocks
    };

    Kind kind = Kind::Blank;
    char32_t character = U' ';  // the glyph's Unicode character, or U+2800 + dots
    std::uint8_t colour = 0;    // the colour of most set pixels (lowest on a tie); 0 when blank

    friend bool operator==(const CellView&, const CellView&) = default;
};

// What a cell's pixels were read as, in three bytes: the pixels of a blank cell and of a glyph in
// one colour follow from it, so that a cell can be found unchanged without a copy of its pixels.
// Those of a Braille cell follow from nothing smaller than themselves: its print is unknown.
struct CellPrint {
    enum class Kind : std::uint8_t { Unknown, Blank, Glyph };

    Kind kind = Kind::Unknown;
    std::uint8_t pattern = 0;  // the glyph's pattern: its place among the recognizer's patterns
    std::uint8_t colour = 0;
};

class CellRecognizer {
public:
    explicit CellRecognizer(const Font& font);

    // row 1..30, column 1..80
    CellView recognize(const Surface& surface, int row, int column) const;
    // The same, and what the pixels were read as.
    CellView recognize(const Surface& surface, int row, int column, CellPrint& print) const;
    // Whether the cell's pixels are exactly those the print was taken from; never for an unknown print.
    bool holds(const Surface& surface, int row, int column, const CellPrint& print) const;

private:
    // A glyph's 16 rows as two numbers, the first row highest: ordered and compared as the rows are.
    struct PatternKey {
        std::uint64_t upper = 0;
        std::uint64_t lower = 0;
        friend auto operator<=>(const PatternKey&, const PatternKey&) = default;
    };
    struct PatternByte {
        PatternKey pattern;
        std::uint8_t byte;
    };
    static PatternKey keyOf(const Glyph& glyph);
    // Each glyph pattern with the byte it is read as (the lowest from 32 up, else the lowest
    // below), sorted by pattern: made at start in one sort, searched without a pointer chased.
    std::array<PatternByte, 255> byteOfPattern_{};
    std::size_t patterns_ = 0;
};

// The Braille character whose dots are the cell's 4x4-pixel blocks that hold a set pixel.
char32_t brailleFor(const Surface& surface, int row, int column);

}  // namespace molvekan

/*
 * Turns a cell's pixels into a character, and later confirms cheaply that the cell still shows it.
 * The constructor packs each non-blank glyph into a sortable key and keeps one entry per pattern.
 * Recognition packs the cell's set pixels the same way and searches that table, falling back to
 * Braille dots. The print it hands out is an index into this recognizer's table, so it has to be
 * checked by the recognizer that made it. Checks compare eight pixels at a time, while recognition
 * of a non-blank cell goes pixel by pixel.
 */
#include "platform/cell_recognition.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace molvekan {
namespace {

bool isBlankGlyph(const Glyph& g) {
    for (const std::uint8_t row : g) {
        if (row != 0) return false;
    }
    return true;
}

// Rows and columns count from 1, pixels from 0: column 80 begins at x 632 and row 30 at y 464.
int cellX(int column) { return (column - 1) * kCellWidth; }
int cellY(int row) { return (row - 1) * kCellHeight; }

// The eight pixels of one pixel line of a cell, read at once.
std::uint64_t cellLine(const Surface& surface, int row, int column, int y) {
    static_assert(kCellWidth == sizeof(std::uint64_t), "a pixel line of a cell is eight bytes");
    std::uint64_t line = 0;
    // Copying the bytes is valid at any alignment. Their order within the number depends on the
    // machine, which does no harm because lineOfBits loads its bytes in the same way.
    std::memcpy(&line, &surface.pixels[static_cast<std::size_t>((cellY(row) + y) * kSurfaceWidth + cellX(column))],
                sizeof line);
    return line;
}

// All the cell's pixels colour 0, each pixel line of the cell read at once: most cells of a
// picture are blank, and counting their pixels one by one finds nothing.
bool blankCell(const Surface& surface, int row, int column) {
    for (int y = 0; y < kCellHeight; ++y) {
        if (cellLine(surface, row, column, y) != 0) return false;
    }
    return true;
}

// The pixel line that a glyph's row of bits gives in colour 1, the leftmost pixel the highest bit.
using PixelLine = std::array<std::uint8_t, kCellWidth>;
constexpr std::array<PixelLine, 256> kLineOfBits = [] {
    std::array<PixelLine, 256> lines{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        // Bits 0xC0 give the bytes 1, 1, 0, 0, 0, 0, 0, 0 in memory order, as pixels lie on the
        // surface.
        for (int x = 0; x < kCellWidth; ++x) lines[bits][static_cast<std::size_t>(x)] = (bits >> (7 - x)) & 1;
    }
    return lines;
}();

// That line in a colour, read as cellLine reads the surface's.
std::uint64_t lineOfBits(std::uint8_t bits, std::uint8_t colour) {
    std::uint64_t line = 0;
    std::memcpy(&line, kLineOfBits[bits].data(), sizeof line);
    // Each byte is 0 or 1, so the product puts the colour into the set bytes and never carries
    // into a neighbour: bits 0x81 in colour 7 give 7 in the first and last byte.
    return line * colour;
}

}  // namespace

CellRecognizer::PatternKey CellRecognizer::keyOf(const Glyph& glyph) {
    PatternKey key;
    for (std::size_t row = 0; row < 8; ++row) {
        key.upper = key.upper << 8 | glyph[row];
        key.lower = key.lower << 8 | glyph[row + 8];
    }
    return key;
}

CellRecognizer::CellRecognizer(const Font& font) {
    // Byte 0 is left out, so at most 255 entries arise and the array cannot overflow. Blank glyphs
    // are left out because recognize answers a blank cell before it searches.
    for (int byte = 1; byte < 256; ++byte) {
        const Glyph& g = font.glyphs[static_cast<std::size_t>(byte)];
        if (!isBlankGlyph(g)) byteOfPattern_[patterns_++] = {keyOf(g), static_cast<std::uint8_t>(byte)};
    }
    // Sorted by pattern, the wanted byte first among those of one pattern; then one entry each.
    const auto rank = [](std::uint8_t byte) { return byte >= 32 ? byte - 32 : byte + 224; };
    const auto kept = byteOfPattern_.begin() + static_cast<std::ptrdiff_t>(patterns_);
    // The rank puts 32 at 0 and 255 at 223, then 1 at 225 and 31 at 255. std::unique keeps the
    // first entry of equal neighbours, so this order decides which byte a shared pattern is read
    // as.
    std::sort(byteOfPattern_.begin(), kept, [&rank](const PatternByte& a, const PatternByte& b) {
        return a.pattern != b.pattern ? a.pattern < b.pattern : rank(a.byte) < rank(b.byte);
    });
    const auto samePattern = [](const PatternByte& a, const PatternByte& b) { return a.pattern == b.pattern; };
    patterns_ =
        static_cast<std::size_t>(std::unique(byteOfPattern_.begin(), kept, samePattern) - byteOfPattern_.begin());
}

char32_t brailleFor(const Surface& surface, int row, int column) {
    // Dot bits of the 2 x 4 blocks, left column top to bottom, then the right column.
    constexpr std::array<std::array<std::uint8_t, 4>, 2> kDot{{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
    unsigned dots = 0;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            // Any set pixel lights its block's dot, whatever its colour: x 5, y 9 falls in block
            // column 1, row 2 and sets 0x20.
            if (surface.at(cellX(column) + x, cellY(row) + y) != 0)
                dots |= kDot[static_cast<std::size_t>(x / 4)][static_cast<std::size_t>(y / 4)];
        }
    }
    return U'\u2800' + dots;
}

CellView CellRecognizer::recognize(const Surface& surface, int row, int column) const {
    CellPrint print;
    return recognize(surface, row, column, print);
}

bool CellRecognizer::holds(const Surface& surface, int row, int column, const CellPrint& print) const {
    if (print.kind == CellPrint::Kind::Blank) return blankCell(surface, row, column);
    if (print.kind != CellPrint::Kind::Glyph) return false;
    const PatternKey& pattern = byteOfPattern_[print.pattern].pattern;
    for (int y = 0; y < kCellHeight; ++y) {
        const std::uint64_t half = y < 8 ? pattern.upper : pattern.lower;
        // Row 0 sits in the top byte of its half: y 9 takes the lower half shifted right by 48.
        const auto bits = static_cast<std::uint8_t>(half >> (8 * (7 - y % 8)));
        if (cellLine(surface, row, column, y) != lineOfBits(bits, print.colour)) return false;
    }
    return true;
}

CellView CellRecognizer::recognize(const Surface& surface, int row, int column, CellPrint& print) const {
    // Set before the first return, so that a blank cell leaves with a print that holds can check.
    print = CellPrint{CellPrint::Kind::Blank};
    if (blankCell(surface, row, column)) return CellView{};
    std::array<int, 16> count{};
    Glyph pattern{};
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const std::uint8_t c = surface.at(cellX(column) + x, cellY(row) + y);
            if (c == 0) continue;
            ++count[c];
            pattern[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        }
    }
    int colours = 0;
    std::uint8_t majority = 0;
    for (std::uint8_t c = 1; c < 16; ++c) {
        if (count[c] == 0) continue;
        ++colours;
        // Colour 0 was never counted, so the first colour present beats it. The strict comparison
        // keeps the lower colour on a tie: ten pixels each of 3 and 7 give 3.
        if (count[c] > count[majority]) majority = c;
    }
    if (colours == 0) return CellView{};
    if (colours == 1) {
        const auto kept = byteOfPattern_.begin() + static_cast<std::ptrdiff_t>(patterns_);
        const PatternKey key = keyOf(pattern);
        const auto found =
            std::lower_bound(byteOfPattern_.begin(), kept, key,
                             [](const PatternByte& entry, const PatternKey& k) { return entry.pattern < k; });
        // The search yields the first pattern not below the key, which may be a larger one or the
        // end of the table, so equality still has to be tested.
        if (found != kept && found->pattern == key) {
            print =
                CellPrint{CellPrint::Kind::Glyph, static_cast<std::uint8_t>(found - byteOfPattern_.begin()), majority};
            return CellView{CellView::Kind::Character, kCp437ToUnicode[found->byte], majority};
        }
    }
    // Back to unknown: with the blank print left from above, holds would accept this cell once it
    // had been cleared, although it was last read as Braille.
    print = CellPrint{};
    return CellView{CellView::Kind::Braille, brailleFor(surface, row, column), majority};
}

}  // namespace molvekan

#include "platform/cell_recognition.h"

#include <array>

#include "platform/cp437.h"

namespace molvekan {
namespace {

bool isBlankGlyph(const Glyph& g) {
    for (const std::uint8_t row : g) {
        if (row != 0) return false;
    }
    return true;
}

int cellX(int column) { return (column - 1) * kCellWidth; }
int cellY(int row) { return (row - 1) * kCellHeight; }

}  // namespace

CellRecognizer::CellRecognizer(const Font& font) {
    // Bytes 32..255 first, then 1..31, so that the first byte kept for a pattern is the one wanted.
    for (int pass = 0; pass < 2; ++pass) {
        const int from = pass == 0 ? 32 : 1;
        const int to = pass == 0 ? 255 : 31;
        for (int byte = from; byte <= to; ++byte) {
            const Glyph& g = font.glyphs[static_cast<std::size_t>(byte)];
            if (!isBlankGlyph(g)) byteOfPattern_.emplace(g, static_cast<std::uint8_t>(byte));
        }
    }
}

char32_t brailleFor(const Surface& surface, int row, int column) {
    // Dot bits of the 2 x 4 blocks, left column top to bottom, then the right column.
    constexpr std::array<std::array<std::uint8_t, 4>, 2> kDot{{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
    unsigned dots = 0;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            if (surface.at(cellX(column) + x, cellY(row) + y) != 0)
                dots |= kDot[static_cast<std::size_t>(x / 4)][static_cast<std::size_t>(y / 4)];
        }
    }
    return U'\u2800' + dots;
}

CellView CellRecognizer::recognize(const Surface& surface, int row, int column) const {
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
        if (count[c] > count[majority]) majority = c;
    }
    if (colours == 0) return CellView{};
    if (colours == 1) {
        if (const auto found = byteOfPattern_.find(pattern); found != byteOfPattern_.end()) {
            return CellView{CellView::Kind::Character, kCp437ToUnicode[found->second], majority};
        }
    }
    return CellView{CellView::Kind::Braille, brailleFor(surface, row, column), majority};
}

}  // namespace molvekan

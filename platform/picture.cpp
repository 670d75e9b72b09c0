/*
 * Builds the displayed picture from the surface and lays the input cursor over it by XOR. A second
 * XOR undoes the first, so the cursor may only be laid over pixels freshly copied from the
 * surface.
 */
#include "platform/picture.h"

#include <algorithm>

namespace molvekan {
namespace {

void layInCursor(const CursorOverlay& cursor, const Font& font, Surface& picture) {
    const Glyph& glyph = font.glyphs[cursor.insertMode ? kInsertCursorGlyph : kOverwriteCursorGlyph];
    // Rows and columns count from 1, so column 1 starts at pixel 0.
    const int x0 = (cursor.column - 1) * kCellWidth;
    const int y0 = (cursor.row - 1) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kCellWidth; ++x) {
            // Bit 0x80 is the leftmost pixel. Colour 7 under cursor colour 15 becomes 8.
            if ((bits & (0x80 >> x)) != 0) picture.at(x0 + x, y0 + y) ^= (cursor.colour & 0x0F);
        }
    }
}

bool holdsCursor(const CellBlock& block, const CursorOverlay& cursor) {
    return cursor.row >= block.firstRow && cursor.row <= block.lastRow && cursor.column >= block.firstColumn &&
           cursor.column <= block.lastColumn;
}

}  // namespace

void composePicture(const Surface& surface, const CursorOverlay& cursor, const Font& font, Surface& picture) {
    picture.pixels = surface.pixels;
    if (cursor.shown) layInCursor(cursor, font, picture);
}

void composeBlocks(const Surface& surface, const CursorOverlay& cursor, const Font& font,
                   std::span<const CellBlock> blocks, Surface& picture) {
    bool cursorCopied = false;
    for (const CellBlock& block : blocks) {
        for (int y = block.y(); y < block.y() + block.height(); ++y) {
            const auto from = surface.pixels.begin() + y * kSurfaceWidth + block.x();
            std::copy(from, from + block.width(), picture.pixels.begin() + y * kSurfaceWidth + block.x());
        }
        cursorCopied = cursorCopied || holdsCursor(block, cursor);
    }
    // A cursor whose cell was not copied is left alone: if it is already in the picture, XOR-ing
    // it again would erase it.
    if (cursor.shown && cursorCopied) layInCursor(cursor, font, picture);
}

}  // namespace molvekan

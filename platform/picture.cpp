#include "platform/picture.h"

namespace molvekan {

void composePicture(const Surface& surface, const CursorOverlay& cursor, const Font& font, Surface& picture) {
    picture.pixels = surface.pixels;
    if (!cursor.shown) return;
    const Glyph& glyph = font.glyphs[cursor.insertMode ? kInsertCursorGlyph : kOverwriteCursorGlyph];
    const int x0 = (cursor.column - 1) * kCellWidth;
    const int y0 = (cursor.row - 1) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kCellWidth; ++x) {
            if ((bits & (0x80 >> x)) != 0) picture.at(x0 + x, y0 + y) ^= (cursor.colour & 0x0F);
        }
    }
}

}  // namespace molvekan

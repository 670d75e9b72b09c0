// The picture a pixel display shows: the surface's colour indices with the line editor's input
// cursor laid over them. The cursor is the glyph of byte 219 (overwrite mode) or 220 (insert mode):
// every pixel set in that glyph has its colour number XOR-ed with the cursor's colour. Snapshots
// never show it; the window and the web page both draw it through this unit.
#pragma once

#include <span>

#include "platform/changed_blocks.h"
#include "platform/font.h"
#include "platform/surface.h"

namespace molvekan {

// The glyphs the input cursor is made of.
inline constexpr std::uint8_t kOverwriteCursorGlyph = 219;
inline constexpr std::uint8_t kInsertCursorGlyph = 220;

// Copies the surface into `picture` and, when the cursor is shown, XORs it into its cell.
void composePicture(const Surface& surface, const CursorOverlay& cursor, const Font& font, Surface& picture);

// The same for the cells of `blocks` only; the rest of `picture` stays as it is. The cursor is
// laid in when its cell lies in one of the blocks.
void composeBlocks(const Surface& surface, const CursorOverlay& cursor, const Font& font,
                   std::span<const CellBlock> blocks, Surface& picture);

}  // namespace molvekan

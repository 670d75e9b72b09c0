// A line that moved along its row: a character inserted into or deleted from a line being edited
// moves the rest of the row by a cell. The terminal's own insert and delete of characters then
// move the cells it shows, and only what they do not bring is sent. Pure: it finds the shift.
// Sequences: CSI n @ (n blanks inserted at the cursor, the rest of the row right; what passes the
// terminal's edge is lost), CSI n P (n cells deleted at the cursor, the rest of the row left, blanks
// coming in at the terminal's edge); n left out where it is 1.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/cell_recognition.h"
#include "platform/surface.h"

namespace molvekan {

using GridRow = std::array<CellView, kTextColumns>;
// A row of cells where it is kept (a row of the renderer's grids), not copied.
using RowView = std::span<const CellView, kTextColumns>;

struct RowShift {
    int column;  // 1..80: where the cursor stands for it
    int cells;   // > 0: inserted there, the rest moved right; < 0: deleted there, the rest moved left

    // What the row shows after the shift. Cells moved right past column 80 are lost: a shift
    // is only chosen where they are blank (the terminal's edge, or the black around the picture).
    GridRow appliedTo(RowView shown) const;
    std::string bytes() const;
    int byteCount() const;  // bytes().size(), without making them
};

// The shift that leaves fewest cells to send, when it and those cost less than sending the cells
// that differ now; nothing where no shift pays.
std::optional<RowShift> cheaperShift(RowView shown, RowView wanted);

}  // namespace molvekan

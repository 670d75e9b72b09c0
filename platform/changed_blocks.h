// The changed cells as rectangles of whole cells, for a display that sends its picture by the
// rectangle (the page's canvas): neighbouring rows whose runs cover the same columns make one
// rectangle. Every changed cell lies in exactly one rectangle, top to bottom.
#pragma once

#include <vector>

#include "platform/changed_cells.h"

namespace molvekan {

struct CellBlock {
    int firstRow = 1;  // 1..30
    int lastRow = 1;
    int firstColumn = 1;  // 1..80
    int lastColumn = 1;

    // The block in pixels.
    int x() const { return (firstColumn - 1) * kCellWidth; }
    int y() const { return (firstRow - 1) * kCellHeight; }
    int width() const { return (lastColumn - firstColumn + 1) * kCellWidth; }
    int height() const { return (lastRow - firstRow + 1) * kCellHeight; }
    friend bool operator==(const CellBlock&, const CellBlock&) = default;
};

std::vector<CellBlock> changedBlocks(const ChangedCells& cells);

}  // namespace molvekan

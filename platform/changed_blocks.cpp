/*
 * Goes through the rows once from the top, lengthening the last block or opening a new one, so no
 * earlier block needs another look.
 */
#include "platform/changed_blocks.h"

namespace molvekan {

std::vector<CellBlock> changedBlocks(const ChangedCells& cells) {
    std::vector<CellBlock> blocks;
    for (int row = 1; row <= kTextRows; ++row) {
        const ChangedCells::Run& run = cells.inRow(row);
        if (run.empty()) continue;
        // A row without changes ends a block: equal runs in rows 3 and 5 stay two blocks.
        const bool continues = !blocks.empty() && blocks.back().lastRow == row - 1 &&
                               blocks.back().firstColumn == run.first && blocks.back().lastColumn == run.last;
        if (continues) {
            blocks.back().lastRow = row;
        } else {
            blocks.push_back(CellBlock{row, row, run.first, run.last});
        }
    }
    return blocks;
}

}  // namespace molvekan

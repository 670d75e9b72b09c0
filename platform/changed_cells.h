// The cells of the text grid whose pixels may differ from those of an earlier picture, kept as one
// run of columns in each row: a typed key changes one cell, a rewrite of the line the cells from
// the cursor on, a scroll whole rows. A cell added only ever makes its row's run longer, so the run
// may hold unchanged cells too but never leaves out a changed one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/surface.h"

namespace molvekan {

class ChangedCells {
public:
    // Columns first to last of one row; none when first > last.
    struct Run {
        int first = kTextColumns + 1;
        int last = 0;
        bool empty() const { return first > last; }
        friend bool operator==(const Run&, const Run&) = default;
    };

    static ChangedCells all() {
        ChangedCells cells;
        cells.addRows(1, kTextRows);
        return cells;
    }

    // row 1..30, columns 1..80
    void add(int row, int firstColumn, int lastColumn) {
        Run& run = runs_[static_cast<std::size_t>(row - 1)];
        run.first = std::min(run.first, firstColumn);
        run.last = std::max(run.last, lastColumn);
    }
    void addRows(int firstRow, int lastRow) {
        for (int row = firstRow; row <= lastRow; ++row) add(row, 1, kTextColumns);
    }
    const Run& inRow(int row) const { return runs_[static_cast<std::size_t>(row - 1)]; }
    void clear() { runs_.fill(Run{}); }

    friend bool operator==(const ChangedCells&, const ChangedCells&) = default;

private:
    std::array<Run, kTextRows> runs_{};
};

}  // namespace molvekan

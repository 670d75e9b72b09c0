// The fewest bytes that take a terminal's cursor from where it is to a cell: a move up or down,
// then one along the row, or a move to the row's first column first, or a move to the cell itself,
// whichever is shortest. Along the row the cells on the way may be printed again as they are shown
// (the caller says what that costs, where it can). Rows and columns are the terminal's, from 1.
// Pure: it builds bytes. Only line feed moves down by itself, so it must not be used to leave the
// scroll region's bottom row (the caller's region is the whole screen, and no move leaves it).
//
// Bytes used (CSI is ESC [):
//   BS, CR, LF             one column left, to the first column, one row down
//   CSI n A, CSI n B       n rows up, down (n left out: 1)
//   CSI n C, CSI n D       n columns right, left (n left out: 1)
//   CSI n G                to column n of the row (n left out: 1)
//   CSI r ; c H            to row r, column c (column 1 left out, and row 1 with it)
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace molvekan {

struct CursorPlace {
    int row = 1;
    std::optional<int> column;  // unknown after the last column, where a wrap may be pending
    friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// The bytes that print again the cells of `row` from column `first` to column `last`, as they
// are shown, or nullopt where that cannot be done (a cell in another colour, one not known).
using ReprintCells = std::function<std::optional<std::string>(int row, int first, int last)>;

// Appends the shortest move from `from` (unknown: nullopt) to row `row`, column `column`.
void appendShortestMove(std::string& out, const std::optional<CursorPlace>& from, int row, int column,
                        const ReprintCells& reprint);

}  // namespace molvekan

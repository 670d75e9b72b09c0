#include "tests/support/frame_floor.h"

#include <algorithm>
#include <string>

#include "platform/cell_recognition.h"
#include "tests/support/fake_platform.h"

namespace molvekan::testing {
namespace {

constexpr std::size_t kColourSequence = 5;  // ESC [ 3 n m, ESC [ 9 n m

std::size_t digits(int n) { return std::to_string(n).size(); }

// ESC [ n final, the count left out where it is 1.
std::size_t counted(int n) { return 3 + (n > 1 ? digits(n) : 0); }

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Along a row from column `from` to `to`, over blank cells only.
std::size_t along(int from, int to) {
    if (from == to) return 0;
    const int n = std::abs(to - from);
    return std::min(static_cast<std::size_t>(n), counted(n));  // blanks or backspaces, or a count
}

std::size_t toCell(int row, int column) {
    if (row == 1 && column == 1) return 3;
    return 3 + digits(row) + (column > 1 ? 1 + digits(column) : 0);
}

// From the cursor at (row, column) to (toRow, toColumn) further on in reading order.
std::size_t move(int row, int column, int toRow, int toColumn) {
    if (row == toRow) return along(column, toColumn);
    const int down = toRow - row;
    const std::size_t vertical = std::min(static_cast<std::size_t>(down), counted(down));
    return std::min({toCell(toRow, toColumn), vertical + along(column, toColumn), 1 + vertical + along(1, toColumn),
                     vertical + counted(toColumn)});
}

}  // namespace

FrameFloor frameFloorAtSixteenColours(const Surface& picture) {
    const CellRecognizer recognizer(testFont());
    FrameFloor floor;
    int row = 0;  // no cell yet: the first move is to the cell
    int column = 0;
    int colour = -1;
    for (int r = 1; r <= kTextRows; ++r) {
        for (int c = 1; c <= kTextColumns; ++c) {
            const CellView cell = recognizer.recognize(picture, r, c);
            if (cell.kind == CellView::Kind::Blank) continue;
            floor.moves += row == 0 ? toCell(r, c) : move(row, column, r, c);
            if (cell.colour != colour) floor.colours += kColourSequence;
            floor.characters += utf8Length(cell.character);
            colour = cell.colour;
            row = r;
            column = c + 1;
        }
    }
    return floor;
}

}  // namespace molvekan::testing

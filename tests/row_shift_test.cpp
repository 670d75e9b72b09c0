// The search for a row's shift skips what cannot pay (rows that show nothing, rows with few cells
// to send, shifts that already cost too much): on rows of every kind it finds the same shift as
// trying each insert and delete of 1 to 8 cells in full.
#include "platform/terminal/row_shift.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace molvekan::testing {
namespace {

constexpr int kMostCells = 8;

int cellsToSend(const GridRow& shown, const GridRow& wanted) {
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != wanted[i] ? 1 : 0;
    return differing;
}

bool blankFrom(const GridRow& row, int from) {
    for (int column = from; column <= kTextColumns; ++column) {
        if (row[static_cast<std::size_t>(column - 1)].kind != CellView::Kind::Blank) return false;
    }
    return true;
}

// Every shift at the first difference, each applied whole and its cells counted; the first of the
// cheapest taken where it costs less than the cells alone.
std::optional<RowShift> cheapestByTryingEach(const GridRow& shown, const GridRow& wanted) {
    int first = 1;
    while (first <= kTextColumns &&
           shown[static_cast<std::size_t>(first - 1)] == wanted[static_cast<std::size_t>(first - 1)])
        ++first;
    if (first > kTextColumns) return std::nullopt;
    std::optional<RowShift> best;
    int bestCost = cellsToSend(shown, wanted);
    for (int n = 1; n <= kMostCells; ++n) {
        for (const int cells : {n, -n}) {
            if (cells > 0 && !blankFrom(shown, kTextColumns + 1 - n)) continue;
            const RowShift shift{first, cells};
            const int cost = static_cast<int>(shift.bytes().size()) + cellsToSend(shift.appliedTo(shown), wanted);
            if (cost < bestCost) {
                best = shift;
                bestCost = cost;
            }
        }
    }
    return best;
}

CellView character(char32_t c, std::uint8_t colour) { return CellView{CellView::Kind::Character, c, colour}; }

// Rows as a line editor leaves them: a line of digits and blanks on a row that may hold other
// text further right, the line moved by a few cells, a few cells typed over, or nothing shown yet.
class Rows {
public:
    GridRow line() {
        GridRow row{};
        const int start = pick(1, 60);
        const int length = pick(0, 20);
        for (int column = start; column < start + length && column <= kTextColumns; ++column) {
            row[static_cast<std::size_t>(column - 1)] = someCell();
        }
        if (pick(0, 2) == 0) row[static_cast<std::size_t>(pick(70, 80) - 1)] = character(U'°', 7);
        return row;
    }
    GridRow moved(const GridRow& row) {
        const int cells = pick(1, kMostCells + 2) * (pick(0, 1) == 0 ? 1 : -1);
        const RowShift shift{pick(1, 70), cells};
        return shift.appliedTo(row);
    }
    GridRow typedOver(GridRow row) {
        for (int i = pick(1, 6); i > 0; --i) row[static_cast<std::size_t>(pick(1, kTextColumns) - 1)] = someCell();
        return row;
    }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    CellView someCell() {
        const int kind = pick(0, 5);
        if (kind == 0) return CellView{};
        return character(kind == 1 ? U'_' : static_cast<char32_t>(U'0' + pick(0, 9)), pick(0, 3) == 0 ? 7 : 14);
    }

    std::mt19937 random_{20240611};
};

TEST(RowShiftTest, FindsTheShiftThatTryingEveryShiftFindsOnRowsOfEveryKind) {
    Rows rows;
    int shifts = 0;
    for (int i = 0; i < 5000; ++i) {
        const GridRow before = rows.line();
        GridRow after = rows.moved(before);
        if (rows.pick(0, 1) == 0) after = rows.typedOver(after);
        const int kind = rows.pick(0, 3);
        const GridRow shown = kind == 0 ? GridRow{} : kind == 1 ? rows.typedOver(before) : before;
        const GridRow& wanted = kind == 3 ? rows.typedOver(before) : after;
        const std::optional<RowShift> found = cheaperShift(shown, wanted);
        const std::optional<RowShift> expected = cheapestByTryingEach(shown, wanted);
        ASSERT_EQ(found.has_value(), expected.has_value()) << "row " << i;
        if (!found) continue;
        ASSERT_EQ(found->column, expected->column) << "row " << i;
        ASSERT_EQ(found->cells, expected->cells) << "row " << i;
        ++shifts;
    }
    EXPECT_GT(shifts, 500) << "rows where a shift pays were among them";
}

TEST(RowShiftTest, AShiftsBytesAreTheSequenceItsCountNames) {
    for (const auto& [shift, bytes] : {std::pair{RowShift{5, 1}, "\x1b[@"}, std::pair{RowShift{5, -1}, "\x1b[P"},
                                       std::pair{RowShift{5, 8}, "\x1b[8@"}, std::pair{RowShift{5, -12}, "\x1b[12P"}}) {
        EXPECT_EQ(shift.bytes(), bytes);
        EXPECT_EQ(shift.byteCount(), static_cast<int>(shift.bytes().size()));
    }
}

}  // namespace
}  // namespace molvekan::testing

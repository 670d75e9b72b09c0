#include "platform/terminal/row_shift.h"

namespace molvekan {
namespace {

// Tab inserts up to eight blanks at once.
constexpr int kMostCells = 8;

int cellsToSend(const GridRow& shown, const GridRow& wanted, int from) {
    int differing = 0;
    for (int column = from; column <= kTextColumns; ++column) {
        const auto i = static_cast<std::size_t>(column - 1);
        if (shown[i] != wanted[i]) ++differing;
    }
    return differing;
}

bool blankFrom(const GridRow& row, int from) {
    for (int column = from; column <= kTextColumns; ++column) {
        if (row[static_cast<std::size_t>(column - 1)].kind != CellView::Kind::Blank) return false;
    }
    return true;
}

}  // namespace

GridRow RowShift::appliedTo(const GridRow& shown) const {
    GridRow moved = shown;
    for (int column = this->column; column <= kTextColumns; ++column) {
        const int from = column - cells;
        const bool kept = from >= this->column && from <= kTextColumns;
        moved[static_cast<std::size_t>(column - 1)] = kept ? shown[static_cast<std::size_t>(from - 1)] : CellView{};
    }
    return moved;
}

std::string RowShift::bytes() const {
    const int n = cells > 0 ? cells : -cells;
    return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + (cells > 0 ? '@' : 'P');
}

std::optional<RowShift> cheaperShift(const GridRow& shown, const GridRow& wanted) {
    int first = 1;
    while (first <= kTextColumns &&
           shown[static_cast<std::size_t>(first - 1)] == wanted[static_cast<std::size_t>(first - 1)])
        ++first;
    if (first > kTextColumns) return std::nullopt;
    std::optional<RowShift> best;
    int bestCost = cellsToSend(shown, wanted, first);
    for (int n = 1; n <= kMostCells; ++n) {
        for (const int cells : {n, -n}) {
            if (cells > 0 && !blankFrom(shown, kTextColumns + 1 - n)) continue;
            const RowShift shift{first, cells};
            const int cost =
                static_cast<int>(shift.bytes().size()) + cellsToSend(shift.appliedTo(shown), wanted, first);
            if (cost < bestCost) {
                best = shift;
                bestCost = cost;
            }
        }
    }
    return best;
}

}  // namespace molvekan

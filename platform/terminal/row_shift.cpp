#include "platform/terminal/row_shift.h"

#include <algorithm>

namespace molvekan {
namespace {

// Tab inserts up to eight blanks at once.
constexpr int kMostCells = 8;
// The shortest shift's bytes: CSI @ or CSI P.
constexpr int kFewestShiftBytes = 3;

const CellView kBlank{};

bool blankFrom(RowView row, int from) {
    for (int column = from; column <= kTextColumns; ++column) {
        if (row[static_cast<std::size_t>(column - 1)].kind != CellView::Kind::Blank) return false;
    }
    return true;
}

// What the shift leaves in a column at or right of where it stands: a cell of the row moved
// there, or a blank coming in.
const CellView& cellAfter(const RowShift& shift, RowView shown, int column) {
    const int from = column - shift.cells;
    return from >= shift.column && from <= kTextColumns ? shown[static_cast<std::size_t>(from - 1)] : kBlank;
}

// The cells from `from` on that differ from those wanted once the shift is made (none: as shown),
// counted only up to `limit`: past it the shift cannot pay.
int cellsToSend(RowView shown, RowView wanted, int from, const std::optional<RowShift>& shift, int limit) {
    int differing = 0;
    for (int column = from; column <= kTextColumns && differing < limit; ++column) {
        const auto i = static_cast<std::size_t>(column - 1);
        if ((shift ? cellAfter(*shift, shown, column) : shown[i]) != wanted[i]) ++differing;
    }
    return differing;
}

}  // namespace

GridRow RowShift::appliedTo(RowView shown) const {
    GridRow moved;
    std::copy(shown.begin(), shown.end(), moved.begin());
    for (int c = column; c <= kTextColumns; ++c) moved[static_cast<std::size_t>(c - 1)] = cellAfter(*this, shown, c);
    return moved;
}

int RowShift::byteCount() const {
    const int n = cells > 0 ? cells : -cells;
    int digits = 0;
    for (int left = n; left > 0; left /= 10) ++digits;
    return kFewestShiftBytes + (n == 1 ? 0 : digits);
}

std::string RowShift::bytes() const {
    const int n = cells > 0 ? cells : -cells;
    return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + (cells > 0 ? '@' : 'P');
}

// No shift is tried where none can pay: where no more cells differ than the shortest shift has
// bytes, and where the row shows nothing from the first difference on (a terminal just erased),
// which a shift only moves blanks over.
std::optional<RowShift> cheaperShift(RowView shown, RowView wanted) {
    int first = 1;
    while (first <= kTextColumns &&
           shown[static_cast<std::size_t>(first - 1)] == wanted[static_cast<std::size_t>(first - 1)])
        ++first;
    if (first > kTextColumns || blankFrom(shown, first)) return std::nullopt;
    int bestCost = cellsToSend(shown, wanted, first, std::nullopt, kTextColumns);
    if (bestCost <= kFewestShiftBytes) return std::nullopt;
    std::optional<RowShift> best;
    for (int n = 1; n <= kMostCells; ++n) {
        for (const int cells : {n, -n}) {
            if (cells > 0 && !blankFrom(shown, kTextColumns + 1 - n)) continue;
            const RowShift shift{first, cells};
            const int bytes = shift.byteCount();
            if (bytes >= bestCost) continue;
            const int cost = bytes + cellsToSend(shown, wanted, first, shift, bestCost - bytes);
            if (cost < bestCost) {
                best = shift;
                bestCost = cost;
            }
        }
    }
    return best;
}

}  // namespace molvekan

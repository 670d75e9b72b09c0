#include "platform/terminal/cursor_moves.h"

namespace molvekan {
namespace {

// CSI n final, the count left out where it is 1.
std::string controlSequence(int n, char final) {
    return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final;
}

std::string shorter(std::string a, std::string b) { return b.size() < a.size() ? b : a; }

// Up or down, the column kept: line feeds or a count.
std::string upOrDown(int from, int to) {
    if (from == to) return "";
    if (to > from)
        return shorter(std::string(static_cast<std::size_t>(to - from), '\n'), controlSequence(to - from, 'B'));
    return controlSequence(from - to, 'A');
}

// Along the row from a known column: backspaces or a count to the left, to the right a count or
// the cells on the way printed again.
std::string along(int row, int from, int to, const ReprintCells& reprint) {
    if (from == to) return "";
    if (to < from)
        return shorter(std::string(static_cast<std::size_t>(from - to), '\b'), controlSequence(from - to, 'D'));
    std::string right = controlSequence(to - from, 'C');
    if (const std::optional<std::string> again = reprint(row, from, to - 1)) right = shorter(right, *again);
    return right;
}

}  // namespace

void appendShortestMove(std::string& out, const std::optional<CursorPlace>& from, int row, int column,
                        const ReprintCells& reprint) {
    std::string best = "\x1b[";
    if (row > 1 || column > 1) best += std::to_string(row);
    if (column > 1) best += ';' + std::to_string(column);
    best += 'H';
    if (from) {
        const std::string vertical = upOrDown(from->row, row);
        const auto consider = [&](std::string candidate) { best = shorter(best, std::move(candidate)); };
        if (from->column) consider(vertical + along(row, *from->column, column, reprint));
        // The column first: it also ends a wrap that may be pending after the last column.
        consider('\r' + vertical + along(row, 1, column, reprint));
        consider(controlSequence(column, 'G') + vertical);
    }
    out += best;
}

}  // namespace molvekan

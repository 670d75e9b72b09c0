#include "platform/terminal/console_font_sketch.h"

#include <array>

namespace molvekan {
namespace {

// The dots of each of the four dot rows, top to bottom, as (left, right).
constexpr std::array<std::array<unsigned, 2>, 4> kDotBits{{{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};

struct DotRows {
    std::array<bool, 4> left{};
    std::array<bool, 4> right{};
};

DotRows rowsOf(unsigned dots) {
    DotRows rows;
    for (std::size_t row = 0; row < kDotBits.size(); ++row) {
        rows.left[row] = (dots & kDotBits[row][0]) != 0;
        rows.right[row] = (dots & kDotBits[row][1]) != 0;
    }
    return rows;
}

// The first and last dot row that has a dot, -1 when none.
int firstRow(const DotRows& r) {
    for (int row = 0; row < 4; ++row)
        if (r.left[static_cast<std::size_t>(row)] || r.right[static_cast<std::size_t>(row)]) return row;
    return -1;
}
int lastRow(const DotRows& r) {
    for (int row = 3; row >= 0; --row)
        if (r.left[static_cast<std::size_t>(row)] || r.right[static_cast<std::size_t>(row)]) return row;
    return -1;
}

bool any(const std::array<bool, 4>& column) { return column[0] || column[1] || column[2] || column[3]; }

// Where the dots lean: right above and left below is a rising line; a blob that leans neither way
// is a block.
char32_t slantOf(const DotRows& r) {
    int rightAbove = 0;
    int rightBelow = 0;
    for (std::size_t row = 0; row < 4; ++row) {
        const int lean = (r.right[row] ? 1 : 0) - (r.left[row] ? 1 : 0);
        (row < 2 ? rightAbove : rightBelow) += lean;
    }
    if (rightAbove == rightBelow) return U'\u2588';  // █
    return rightAbove > rightBelow ? U'/' : U'\\';
}

}  // namespace

char32_t consoleFontSketchCharacter(unsigned dots) {
    if ((dots & 0xFF) == 0) return U' ';
    if ((dots & 0xFF) == 0xFF) return U'\u2588';  // █
    const DotRows r = rowsOf(dots);
    if (any(r.left) != any(r.right)) return U'\u2502';  // │: one column of dots, a line going up
    const int first = firstRow(r);
    const int last = lastRow(r);
    if (last - first <= 1) {
        if (last <= 1) return U'\u2580';   // ▀
        if (first >= 2) return U'\u2584';  // ▄
        return U'\u2500';                  // ─
    }
    return slantOf(r);
}

}  // namespace molvekan

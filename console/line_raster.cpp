// Clipping a segment to the clip area and stepping along it pixel by pixel, in exact integers.
#include "console/line_raster.h"

namespace molvekan {
namespace {

// Where a point lies outside the area. The bit order is the order in which edges are tried.
enum Outside : unsigned { kLeft = 1u, kRight = 2u, kAbove = 4u, kBelow = 8u };

struct WidePoint {
    std::int64_t x;
    std::int64_t y;
};

WidePoint widen(Point p) { return {p.x, p.y}; }

// Safe: a clipped point always lies between the two original end points.
Point narrow(WidePoint p) { return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)}; }

unsigned outside(WidePoint p, const ClipArea& area) {
    unsigned flags = 0;
    if (p.x < area.left) flags |= kLeft;
    if (p.x > area.right) flags |= kRight;
    if (p.y < area.top) flags |= kAbove;
    if (p.y > area.bottom) flags |= kBelow;
    return flags;
}

// numerator / denominator rounded to the nearest integer, halves away from zero.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    const std::int64_t n = numerator < 0 ? -numerator : numerator;
    const std::int64_t d = denominator < 0 ? -denominator : denominator;
    const std::int64_t magnitude = (2 * n + d) / (2 * d);
    return negative ? -magnitude : magnitude;
}

// The other end point never shares the flag being resolved, so the edge lies between the two
// points along that axis and the denominator is never zero.
void moveOntoEdge(WidePoint& moved, WidePoint other, unsigned flags, const ClipArea& area) {
    if (flags & (kLeft | kRight)) {
        const std::int64_t edge = (flags & kLeft) ? area.left : area.right;
        moved.y += roundedQuotient((other.y - moved.y) * (edge - moved.x), other.x - moved.x);
        moved.x = edge;
    } else {
        const std::int64_t edge = (flags & kAbove) ? area.top : area.bottom;
        moved.x += roundedQuotient((other.x - moved.x) * (edge - moved.y), other.y - moved.y);
        moved.y = edge;
    }
}

}  // namespace

// Each move resolves one flag of the moved point for good: the point only travels towards the other
// end, which lies inside along that axis. A flag gained on the way is one the other end shares too,
// so the loop ends after a few moves at most.
std::optional<Segment> clipSegment(Segment segment, const ClipArea& area) {
    WidePoint first = widen(segment.from);
    WidePoint second = widen(segment.to);
    for (;;) {
        const unsigned firstFlags = outside(first, area);
        const unsigned secondFlags = outside(second, area);
        if ((firstFlags | secondFlags) == 0) return Segment{narrow(first), narrow(second)};
        if ((firstFlags & secondFlags) != 0) return std::nullopt;
        if (firstFlags != 0) {
            moveOntoEdge(first, second, firstFlags, area);
        } else {
            moveOntoEdge(second, first, secondFlags, area);
        }
    }
}

LineRaster::LineRaster(Segment segment) {
    const bool fromIsLeft = segment.from.x <= segment.to.x;
    start_ = fromIsLeft ? segment.from : segment.to;
    const Point finish = fromIsLeft ? segment.to : segment.from;
    const std::int64_t dx = std::int64_t{finish.x} - start_.x;
    const std::int64_t dy = std::int64_t{finish.y} - start_.y;
    const std::int64_t a = dy < 0 ? -dy : dy;
    ySign_ = dy < 0 ? -1 : 1;
    xMajor_ = a < dx;  // 45 degrees steps along y, as every steeper segment does
    major_ = xMajor_ ? dx : a;
    minor_ = xMajor_ ? a : dx;
}

// The 3·major term (rather than 2·major for nearest rounding) moves each minor step a quarter
// pixel earlier.
Point LineRaster::pixel(int index) const {
    const std::int64_t along = index;
    const std::int64_t across = major_ == 0 ? 0 : (4 * along * minor_ + 3 * major_) / (4 * major_);
    const std::int64_t stepX = xMajor_ ? along : across;
    const std::int64_t stepY = xMajor_ ? across : along;
    return narrow({start_.x + stepX, start_.y + ySign_ * stepY});
}

}  // namespace molvekan

// drawLine and lineTo: clip the segment, then set its pixels in the current colour.
#include "console/console.h"
#include "console/line_raster.h"

namespace molvekan {

void Console::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, Where where) {
    if (!graphicsShowing_) raiseRunTimeError(RunTimeError::IllegalFunctionCall, where);
    // The next lineTo continues from the end as given, even when clipping moves or drops it.
    lines_.last = Point{x2, y2};
    const std::optional<Segment> visible = clipSegment(Segment{{x1, y1}, {x2, y2}}, lines_.clip);
    if (!visible) return;
    const std::uint8_t colour = screen_.colour;
    forEachPixel(*visible, [&](Point p) { surface_.setPixel(p.x, p.y, colour); });
}

void Console::lineTo(std::int16_t x, std::int16_t y, Where where) {
    drawLine(lines_.last.x, lines_.last.y, x, y, where);
}

}  // namespace molvekan

#include "console.h"

namespace molvekan {

void Console::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, Where where) {
    (void)x1; (void)y1; (void)x2; (void)y2;
    raiseRunTimeError(RunTimeError::IllegalFunctionCall, where);  // not built yet
}

void Console::lineTo(std::int16_t x, std::int16_t y, Where where) { drawLine(lines_.last.x, lines_.last.y, x, y, where); }

}  // namespace molvekan

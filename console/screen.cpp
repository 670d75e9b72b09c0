// The character screen: the 80x30 grid over the surface, the cursor with its deferred wrap,
// the line end and the scroll of rows 1 to 29.
#include <algorithm>
#include <cstring>

#include "console/console.h"

namespace molvekan {

Console::Console(Platform& platform) : platform_(platform) {}

void Console::setGraphicsMode(Where where) {
    if (graphicsShowing_) return;  // a later pass keeps picture, cursor, colour and line state
    if (!platform_.enterGraphics()) raiseRunTimeError(RunTimeError::IllegalFunctionCall, where);
    graphicsShowing_ = true;
    surface_.clear();
    screen_ = ScreenState{};
    lines_ = LineState{};
}

void Console::clearScreen() {
    if (!graphicsShowing_) platform_.clearTextScreen();
    surface_.clear();
    screen_.row = 1;
    screen_.column = 1;
    lines_.last = Point{static_cast<std::int16_t>(lines_.clip.left + (lines_.clip.right - lines_.clip.left + 1) / 2),
                        static_cast<std::int16_t>(lines_.clip.top + (lines_.clip.bottom - lines_.clip.top + 1) / 2)};
    if (functionKeyLine_) drawFunctionKeyLine();
}

void Console::setColor(int colour, Where where) {
    if (colour < 0 || colour > 15) raiseRunTimeError(RunTimeError::IllegalFunctionCall, where);
    screen_.colour = static_cast<std::uint8_t>(colour);
}

void Console::locate(int row, int column, Where where) {
    if (row < 1 || row > ScreenState::kRows || column < 1 || column > ScreenState::kColumns) {
        raiseRunTimeError(RunTimeError::IllegalFunctionCall, where);
    }
    screen_.row = row;
    screen_.column = column;
}

void Console::putChar(std::uint8_t code) {
    if (screen_.column > ScreenState::kColumns) newLine();
    drawGlyph(screen_.row, screen_.column, code);
    ++screen_.column;
}

void Console::putChars(std::string_view bytes) {
    for (const char c : bytes) putChar(static_cast<std::uint8_t>(c));
}

// The way back over the deferred wrap: column 1 of a row is one cell right of column 80 of the
// row above, as putChar goes from column 80 there to column 1 here.
void Console::cursorLeft() {
    if (screen_.column > 1) {
        --screen_.column;
    } else if (screen_.row > 1) {
        --screen_.row;
        screen_.column = ScreenState::kColumns;
    }
}

void Console::newLine() {
    screen_.column = 1;
    if (screen_.row == ScreenState::kRows) screen_.row = ScreenState::kViewportBottom;
    if (screen_.row == ScreenState::kViewportBottom) {
        scrollViewport();
    } else {
        ++screen_.row;
    }
}

void Console::writeText(std::string_view text) {
    const int cellsLeft = ScreenState::kColumns + 1 - screen_.column;
    if (static_cast<int>(text.size()) > cellsLeft && screen_.column != 1) newLine();
    putChars(text);
}

void Console::writeLine(std::string_view text) {
    writeText(text);
    newLine();
}

void Console::scrollViewport() {
    constexpr std::size_t kRowBytes = DrawnSurface::kRowBytes;
    std::uint8_t* top = surface_.rows(ScreenState::kViewportTop, ScreenState::kViewportBottom);
    std::memmove(top, top + kRowBytes, kRowBytes * (ScreenState::kViewportBottom - ScreenState::kViewportTop));
    clearRow(ScreenState::kViewportBottom);
    ++scrolls_;
}

void Console::clearRow(int row) {
    std::uint8_t* start = surface_.rows(row, row);
    std::fill(start, start + DrawnSurface::kRowBytes, std::uint8_t{0});
}

// Replaces all 128 pixels of the cell: glyph pixels in the current colour, the rest colour 0.
void Console::drawGlyph(int row, int column, std::uint8_t code) {
    const Glyph& glyph = platform_.font().glyphs[code];
    std::uint8_t* line = surface_.cell(row, column);
    for (int y = 0; y < kCellHeight; ++y, line += kSurfaceWidth) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? screen_.colour : 0;
    }
}

// Row 30 as ten fields of eight columns for F1 to F10: the key number, its (empty) key text
// and blanks. Drawn in place; the text cursor does not move.
void Console::drawFunctionKeyLine() {
    for (int key = 1; key <= 10; ++key) {
        const std::string label = std::to_string(key);
        const int fieldStart = (key - 1) * 8 + 1;
        for (int offset = 0; offset < 8; ++offset) {
            const auto index = static_cast<std::size_t>(offset);
            const char c = index < label.size() ? label[index] : ' ';
            drawGlyph(ScreenState::kRows, fieldStart + offset, static_cast<std::uint8_t>(c));
        }
    }
}

void Console::setFunctionKeyLine(bool on) {
    functionKeyLine_ = on;
    if (on) {
        drawFunctionKeyLine();
    } else {
        clearRow(ScreenState::kRows);
    }
}

void Console::present(const CursorOverlay& cursor) {
    platform_.present(surface_.pixels(), cursor, surface_.takeChanged());
}

void Console::showInputCursor(bool insertMode) {
    present(CursorOverlay{true, screen_.row, screen_.column, insertMode, screen_.colour});
}

}  // namespace molvekan

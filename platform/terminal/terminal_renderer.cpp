#include "platform/terminal/terminal_renderer.h"

#include <cstring>

#include "platform/cp437.h"

namespace molvekan {
namespace {

// The terminal's foreground colour number for each palette colour. The PC numbers its colours
// blue first (1 blue, 4 red), the terminal red first (31 red, 34 blue); 8..15 are the bright ones.
constexpr std::array<int, 16> kSixteenColourForeground{
    30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97,
};

constexpr std::string_view kResetOnBlack16 = "\x1b[0;40m";
constexpr std::string_view kResetOnBlack24 = "\x1b[0;48;2;0;0;0m";
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kBlockCursor = "\x1b[2 q";
constexpr std::string_view kUnderlineCursor = "\x1b[4 q";

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

ColourDepth colourDepthFor(const char* colorterm) {
    if (colorterm == nullptr) return ColourDepth::Sixteen;
    const bool full = std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0;
    return full ? ColourDepth::TrueColour : ColourDepth::Sixteen;
}

TerminalRenderer::TerminalRenderer(const Font& font, ColourDepth depth) : recognizer_(font), depth_(depth) {}

void TerminalRenderer::setPicture(const Surface& surface, const CursorOverlay& cursor) {
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            wanted_[indexOf(row, column)] = recognizer_.recognize(surface, row, column);
        }
    }
    wantedCursor_ = cursor;
}

void TerminalRenderer::resize(TerminalSize size) {
    size_ = size;
    shownKnown_ = false;
    messageShown_ = false;
}

void TerminalRenderer::render(std::string& out) {
    if (!size_.holdsPicture()) {
        if (!messageShown_) showEnlargeMessage(out);
        return;
    }
    const bool everything = !shownKnown_;
    if (everything) beginFullRedraw(out);
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const std::size_t i = indexOf(row, column);
            if (everything || wanted_[i] != shown_[i]) sendCell(out, row, column);
        }
    }
    placeCursor(out);
}

void TerminalRenderer::appendBell(std::string& out) { out += '\a'; }

// Everything the terminal held is forgotten: attributes, colours, contents, and the cursor's place,
// which a resize may have moved.
void TerminalRenderer::beginFullRedraw(std::string& out) {
    out += depth_ == ColourDepth::TrueColour ? kResetOnBlack24 : kResetOnBlack16;
    out += kEraseScreen;
    colour_.reset();
    position_.reset();
    shownKnown_ = true;
    messageShown_ = false;
}

void TerminalRenderer::showEnlargeMessage(std::string& out) {
    out += kReset;
    out += kEraseScreen;
    setCursorVisible(out, false);
    colour_.reset();
    moveTo(out, Position{1, 1});
    // Cut to the width, so that the line neither wraps nor scrolls a tiny terminal.
    const auto width = static_cast<std::size_t>(size_.columns > 0 ? size_.columns : 0);
    out += kEnlargeMessage.substr(0, width);
    position_.reset();  // after the message, or at the last column of a narrow terminal
    shownKnown_ = false;
    messageShown_ = true;
}

void TerminalRenderer::sendCell(std::string& out, int row, int column) {
    const CellView& cell = wanted_[indexOf(row, column)];
    moveTo(out, Position{row, column});
    // A blank shows only the black background, so it needs no colour of its own.
    if (cell.kind != CellView::Kind::Blank) sendColour(out, cell.colour);
    appendUtf8(out, cell.kind == CellView::Kind::Blank ? U' ' : cell.character);
    shown_[indexOf(row, column)] = cell;
    // After the last column the terminal may hold a pending wrap: its cursor is not to be trusted.
    if (column < kTextColumns) {
        position_ = Position{row, column + 1};
    } else {
        position_.reset();
    }
}

void TerminalRenderer::moveTo(std::string& out, Position to) {
    if (position_ == to) return;
    out += "\x1b[";
    appendNumber(out, to.row);
    out += ';';
    appendNumber(out, to.column);
    out += 'H';
    position_ = to;
}

void TerminalRenderer::sendColour(std::string& out, std::uint8_t colour) {
    if (colour_ == colour) return;
    if (depth_ == ColourDepth::TrueColour) {
        const Rgb& rgb = kPalette[colour];
        out += "\x1b[38;2;";
        appendNumber(out, rgb.red);
        out += ';';
        appendNumber(out, rgb.green);
        out += ';';
        appendNumber(out, rgb.blue);
        out += 'm';
    } else {
        out += "\x1b[";
        appendNumber(out, kSixteenColourForeground[colour]);
        out += 'm';
    }
    colour_ = colour;
}

void TerminalRenderer::placeCursor(std::string& out) {
    if (!wantedCursor_.shown) {
        setCursorVisible(out, false);
        return;
    }
    moveTo(out, Position{wantedCursor_.row, wantedCursor_.column});
    if (insertShape_ != wantedCursor_.insertMode) {
        out += wantedCursor_.insertMode ? kUnderlineCursor : kBlockCursor;
        insertShape_ = wantedCursor_.insertMode;
    }
    setCursorVisible(out, true);
}

void TerminalRenderer::setCursorVisible(std::string& out, bool visible) {
    if (cursorVisible_ == visible) return;
    out += visible ? kShowCursor : kHideCursor;
    cursorVisible_ = visible;
}

}  // namespace molvekan

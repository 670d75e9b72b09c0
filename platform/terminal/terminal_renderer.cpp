#include "platform/terminal/terminal_renderer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/terminal/console_font_sketch.h"
#include "platform/utf8.h"

namespace molvekan {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kEraseScreen = "\x1b[2J";
constexpr std::string_view kScrollUp = "\x1b[S";
constexpr std::string_view kWholeScreenRegion = "\x1b[r";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kBlockCursor = "\x1b[2 q";
constexpr std::string_view kUnderlineCursor = "\x1b[4 q";

constexpr char32_t kBrailleBlank = U'\u2800';

// The rows that scroll: the console's viewport.
constexpr int kScrollTop = 1;
constexpr int kScrollBottom = 29;
// What a scroll of the region costs, counted in cells sent: its three sequences and the cursor
// moves it makes necessary.
constexpr int kScrollCostInCells = 3;

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

void appendHexByte(std::string& out, std::uint8_t value) {
    constexpr std::string_view kHex = "0123456789abcdef";
    out += kHex[value >> 4];
    out += kHex[value & 0x0F];
}

}  // namespace

std::string enlargeMessage(TerminalSize size) {
    return "Please enlarge the terminal to " + std::to_string(kTextColumns) + "x" + std::to_string(kTextRows) +
           "; it is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) + ".";
}

TerminalRenderer::TerminalRenderer(const Font& font, const TerminalFeatures& features, const Palette& palette)
    : recognizer_(font), features_(features), colours_(features.depth, palette) {}

void TerminalRenderer::setPicture(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) {
    recognizeChangedCells(surface, seenKnown_ ? changed : ChangedCells::all());
    wantedCursor_ = cursor;
}

// Only the cells the console changed are compared with the pixels last seen: a typed key changes
// one cell of 2,400, and reading the whole surface for it would cost more than everything else a
// key does. A cell still holding the pixels it was read from is not read again; a Braille cell,
// whose pixels are not kept, is, and counts as changed only where it reads differently.
void TerminalRenderer::recognizeChangedCells(const Surface& surface, const ChangedCells& changed) {
    for (int row = 1; row <= kTextRows; ++row) {
        const ChangedCells::Run run = changed.inRow(row);
        for (int column = run.first; column <= run.last; ++column) {
            const std::size_t i = indexOf(row, column);
            if (seenKnown_ && recognizer_.holds(surface, row, column, seen_[i])) continue;
            const CellView before = wanted_[i];
            takeCell(surface, row, column);
            if (!seenKnown_ || wanted_[i] != before) dirty_.add(row, column, column);
        }
    }
    seenKnown_ = true;
}

// A cell whose pixels are those of the cell below it last time (the viewport scrolled) takes that
// cell's reading; only a cell with new pixels is matched against the font. Rows go top to bottom,
// so the row below still holds last time's reading when it is taken.
void TerminalRenderer::takeCell(const Surface& surface, int row, int column) {
    const std::size_t i = indexOf(row, column);
    const std::size_t below = indexOf(row + 1, column);
    if (seenKnown_ && row < kTextRows && recognizer_.holds(surface, row, column, seen_[below])) {
        wanted_[i] = wanted_[below];
        seen_[i] = seen_[below];
    } else {
        wanted_[i] = recognizer_.recognize(surface, row, column, seen_[i]);
    }
}

void TerminalRenderer::resize(TerminalSize size) {
    if (size == size_) return;
    size_ = size;
    rowOffset_ = size.holdsPicture() ? (size.rows - kTextRows) / 2 : 0;
    columnOffset_ = size.holdsPicture() ? (size.columns - kTextColumns) / 2 : 0;
    shownKnown_ = false;
    messageShown_ = false;
}

void TerminalRenderer::forgetScreen() {
    shownKnown_ = false;
    messageShown_ = false;
    colour_.reset();
    cursor_.reset();
    cursorVisible_.reset();
    insertShape_.reset();
    cursorColour_.reset();
}

bool TerminalRenderer::setKeyPromptWaiting(bool waiting) {
    if (waiting == keyPromptWaiting_) return false;
    keyPromptWaiting_ = waiting;
    messageShown_ = false;
    return true;
}

void TerminalRenderer::render(std::string& out) {
    if (!size_.holdsPicture()) {
        if (!messageShown_) showEnlargeMessage(out);
        return;
    }
    if (shownKnown_) {
        scrollIfCheaper(out);
        if (features_.insertDeleteCharacters) shiftRowsIfCheaper(out);
    } else {
        beginFullRedraw(out);
    }
    const int row = onlyRowToSend();
    if (row != 0) {
        sendRowTheShorterWay(out, row);
    } else {
        for (int r = 1; r <= kTextRows; ++r) sendRow(out, r, false);
    }
    dirty_.clear();
    placeCursor(out);
}

// The one row whose cells are to be sent, or 0 where there are none or more rows. A cell that no
// picture changed since the last frame still shows what it should.
int TerminalRenderer::onlyRowToSend() const {
    int only = 0;
    for (int row = 1; row <= kTextRows; ++row) {
        const ChangedCells::Run run = dirty_.inRow(row);
        for (int column = run.first; column <= run.last; ++column) {
            if (wanted_[indexOf(row, column)] == shown_[indexOf(row, column)]) continue;
            if (only != 0) return 0;
            only = row;
            break;
        }
    }
    return only;
}

// The row's cells that differ, in runs of neighbours, each run from its left end: the runs from
// the left, or from the right.
void TerminalRenderer::sendRow(std::string& out, int row, bool fromTheRight) {
    const ChangedCells::Run dirty = dirty_.inRow(row);
    std::vector<ChangedCells::Run> runs;
    for (int column = dirty.first; column <= dirty.last; ++column) {
        if (wanted_[indexOf(row, column)] == shown_[indexOf(row, column)]) continue;
        if (!runs.empty() && runs.back().last == column - 1) {
            runs.back().last = column;
        } else {
            runs.push_back({column, column});
        }
    }
    if (fromTheRight) std::reverse(runs.begin(), runs.end());
    for (const ChangedCells::Run& run : runs) {
        for (int column = run.first; column <= run.last; ++column) sendCell(out, row, column);
    }
}

// An edit changes one row, and the cursor often stands right of what changed (a line cleared from
// its end): the row is sent both ways, each with the move to the input cursor, and the shorter taken.
void TerminalRenderer::sendRowTheShorterWay(std::string& out, int row) {
    const auto rowBegin = shown_.begin() + static_cast<std::ptrdiff_t>(indexOf(row, 1));
    std::array<CellView, kTextColumns> shownBefore;
    std::copy_n(rowBegin, kTextColumns, shownBefore.begin());
    const std::optional<CursorPlace> cursorBefore = cursor_;
    const std::optional<std::uint8_t> colourBefore = colour_;
    const auto sentThisWay = [&](bool fromTheRight) {
        std::copy_n(shownBefore.begin(), kTextColumns, rowBegin);
        cursor_ = cursorBefore;
        colour_ = colourBefore;
        std::string bytes;
        sendRow(bytes, row, fromTheRight);
        if (wantedCursor_.shown) moveTo(bytes, Position{wantedCursor_.row, wantedCursor_.column});
        return bytes;
    };
    const std::string fromTheLeft = sentThisWay(false);
    const std::string fromTheRight = sentThisWay(true);
    if (fromTheRight.size() < fromTheLeft.size()) {
        out += fromTheRight;
    } else {
        out += sentThisWay(false);
    }
}

void TerminalRenderer::appendBell(std::string& out) { out += '\a'; }

// Everything the terminal held is forgotten: attributes, colours, contents, and the cursor's place,
// which a resize may have moved. After the erase every cell is blank, on black around the picture too.
void TerminalRenderer::beginFullRedraw(std::string& out) {
    colours_.appendResetOnBlack(out);
    out += kEraseScreen;
    shown_.fill(CellView{});
    dirty_ = ChangedCells::all();
    colour_.reset();
    cursor_.reset();
    shownKnown_ = true;
    messageShown_ = false;
}

void TerminalRenderer::showEnlargeMessage(std::string& out) {
    out += kReset;
    out += kEraseScreen;
    setCursorVisible(out, false);
    colour_.reset();
    // Each line cut to the width, so that it neither wraps nor scrolls a tiny terminal.
    const auto width = static_cast<std::size_t>(size_.columns > 0 ? size_.columns : 0);
    out += "\x1b[1;1H";
    out += enlargeMessage(size_).substr(0, width);
    if (keyPromptWaiting_ && size_.rows >= 2) {
        out += "\x1b[2;1H";
        out += kKeyPromptWaitingMessage.substr(0, width);
    }
    cursor_.reset();  // after the message, or at the last column of a narrow terminal
    shownKnown_ = false;
    messageShown_ = true;
}

// When most of rows 1 to 29 stand one row higher than the terminal shows them, the terminal's
// own scroll moves them, and only what the scroll does not bring is sent afterwards.
void TerminalRenderer::scrollIfCheaper(std::string& out) {
    // Rows that show nothing (a terminal just erased) show nothing after a scroll either.
    if (shownBlank(kScrollTop, kScrollBottom)) return;
    const CellView blank{};
    int inPlace = 0;
    for (int row = kScrollTop; row <= kScrollBottom; ++row) {
        const ChangedCells::Run run = dirty_.inRow(row);
        for (int column = run.first; column <= run.last; ++column) {
            if (wanted_[indexOf(row, column)] != shown_[indexOf(row, column)]) ++inPlace;
        }
    }
    if (inPlace <= kScrollCostInCells) return;
    int afterScroll = 0;
    for (int row = kScrollTop; row <= kScrollBottom; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const CellView& wanted = wanted_[indexOf(row, column)];
            if (wanted != (row < kScrollBottom ? shown_[indexOf(row + 1, column)] : blank)) ++afterScroll;
        }
    }
    if (afterScroll + kScrollCostInCells >= inPlace) return;
    out += "\x1b[";
    appendNumber(out, rowOffset_ + kScrollTop);
    out += ';';
    appendNumber(out, rowOffset_ + kScrollBottom);
    out += 'r';
    out += kScrollUp;
    out += kWholeScreenRegion;
    cursor_ = CursorPlace{1, 1};  // setting the region homes the cursor
    const auto first = shown_.begin() + static_cast<std::ptrdiff_t>(indexOf(kScrollTop, 1));
    const auto end = shown_.begin() + static_cast<std::ptrdiff_t>(indexOf(kScrollBottom + 1, 1));
    std::copy(first + kTextColumns, end, first);
    std::fill(end - kTextColumns, end, blank);
    dirty_.addRows(kScrollTop, kScrollBottom);
}

bool TerminalRenderer::shownBlank(int firstRow, int lastRow) const {
    const auto first = shown_.begin() + static_cast<std::ptrdiff_t>(indexOf(firstRow, 1));
    const auto end = shown_.begin() + static_cast<std::ptrdiff_t>(indexOf(lastRow + 1, 1));
    return std::all_of(first, end, [](const CellView& cell) { return cell.kind == CellView::Kind::Blank; });
}

// A line being edited that moved along its row is moved by the terminal's own insert or delete.
void TerminalRenderer::shiftRowsIfCheaper(std::string& out) {
    for (int row = 1; row <= kTextRows; ++row) {
        if (dirty_.inRow(row).empty()) continue;
        const auto first = static_cast<std::ptrdiff_t>(indexOf(row, 1));
        const RowView shown(shown_.begin() + first, kTextColumns);
        const std::optional<RowShift> shift = cheaperShift(shown, RowView(wanted_.begin() + first, kTextColumns));
        if (!shift) continue;
        moveTo(out, Position{row, shift->column});
        out += shift->bytes();
        const GridRow moved = shift->appliedTo(shown);
        std::copy(moved.begin(), moved.end(), shown_.begin() + first);
        dirty_.add(row, shift->column, kTextColumns);
    }
}

void TerminalRenderer::sendCell(std::string& out, int row, int column) {
    const CellView& cell = wanted_[indexOf(row, column)];
    moveTo(out, Position{row, column});
    // A blank shows only the black background, so it needs no colour of its own.
    if (cell.kind != CellView::Kind::Blank) sendColour(out, cell.colour);
    appendUtf8(out, shownCharacter(cell));
    shown_[indexOf(row, column)] = cell;
    // After the terminal's last column a wrap may be pending: the column is not to be trusted.
    const int terminalColumn = columnOffset_ + column;
    cursor_ = CursorPlace{rowOffset_ + row,
                          terminalColumn < size_.columns ? std::optional(terminalColumn + 1) : std::nullopt};
}

void TerminalRenderer::moveTo(std::string& out, Position to) {
    const CursorPlace target{rowOffset_ + to.row, columnOffset_ + to.column};
    if (cursor_ == target) return;
    appendShortestMove(out, cursor_, target.row, *target.column,
                       [this](int row, int first, int last) { return reprint(row, first, last); });
    cursor_ = target;
}

// Cells on the way printed again as they are shown: blanks, and characters in the colour last set.
std::optional<std::string> TerminalRenderer::reprint(int terminalRow, int first, int last) const {
    const int row = terminalRow - rowOffset_;
    if (row < 1 || row > kTextRows || first - columnOffset_ < 1 || last - columnOffset_ > kTextColumns)
        return std::nullopt;
    std::string again;
    for (int column = first - columnOffset_; column <= last - columnOffset_; ++column) {
        const CellView& cell = shown_[indexOf(row, column)];
        if (cell.kind != CellView::Kind::Blank && !(colour_ && colours_.sameForeground(*colour_, cell.colour)))
            return std::nullopt;
        appendUtf8(again, shownCharacter(cell));
    }
    return again;
}

void TerminalRenderer::sendColour(std::string& out, std::uint8_t colour) {
    if (colour_ && colours_.sameForeground(*colour_, colour)) return;
    colours_.appendForeground(out, colour);
    colour_ = colour;
}

char32_t TerminalRenderer::shownCharacter(const CellView& cell) const {
    if (cell.kind == CellView::Kind::Blank) return U' ';
    if (cell.kind == CellView::Kind::Braille && !features_.brailleInFont)
        return consoleFontSketchCharacter(static_cast<unsigned>(cell.character - kBrailleBlank));
    return cell.character;
}

void TerminalRenderer::placeCursor(std::string& out) {
    if (!wantedCursor_.shown) {
        setCursorVisible(out, false);
        return;
    }
    moveTo(out, Position{wantedCursor_.row, wantedCursor_.column});
    // The colour of what is typed there set now, with the prompt: each typed character then costs
    // its own bytes alone.
    if ((wantedCursor_.colour & 0x0F) != 0) sendColour(out, wantedCursor_.colour & 0x0F);
    if (features_.cursorShape && insertShape_ != wantedCursor_.insertMode) {
        out += wantedCursor_.insertMode ? kUnderlineCursor : kBlockCursor;
        insertShape_ = wantedCursor_.insertMode;
    }
    sendCursorColour(out, wantedCursor_.colour & 0x0F);
    setCursorVisible(out, true);
}

void TerminalRenderer::setCursorVisible(std::string& out, bool visible) {
    if (cursorVisible_ == visible) return;
    out += visible ? kShowCursor : kHideCursor;
    cursorVisible_ = visible;
}

// The colour the console's own cursor shows on black, so that the cursor is seen whatever colour
// the terminal gives its cursor.
void TerminalRenderer::sendCursorColour(std::string& out, std::uint8_t colour) {
    if (!features_.cursorColour || cursorColour_ == colour) return;
    const Rgb& rgb = colours_.rgb(colour);
    out += "\x1b]12;#";
    appendHexByte(out, rgb.red);
    appendHexByte(out, rgb.green);
    appendHexByte(out, rgb.blue);
    out += "\x1b\\";
    cursorColour_ = colour;
}

}  // namespace molvekan

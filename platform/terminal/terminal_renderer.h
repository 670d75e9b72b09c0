// Turns the surface into the bytes that show it in a terminal: each cell as the character the text
// snapshot reads (the glyph's Unicode character or Braille) in its palette colour on black, centred
// in a terminal larger than 80x30, the line editor's cursor as the terminal's own cursor in the
// cursor's colour. Keeps the cells wanted and the cells last sent (back and front buffers) and sends
// only what differs: after an erase only the cells that are not blank, a scroll of rows 1 to 29 as a
// scroll of the terminal's region, colours only when they change, cursor moves only where the next
// cell does not follow, each the shortest the terminal has, and a line that moved along its row
// (an insert or a delete in the line being edited) as the terminal's own insert or delete. Only
// the cells the console changed are compared with the last picture, and only those whose pixels
// differ are recognised again. Pure: it builds bytes, the caller writes them. Nothing else ever
// appears in its output: no other control byte, no other sequence, only UTF-8 without C1 code
// points.
//
// Escape sequences used (CSI is ESC [, OSC is ESC ], ST is ESC \):
//   the cursor moves of cursor_moves.h: BS, CR, LF, CSI n A / B / C / D / G, CSI r ; c H
//   the colour sequences of terminal_colours.h: attributes off on black, the foreground
//   CSI 0 m                attributes off (before the too-small message)
//   CSI 2 J                erase the whole screen
//   CSI t ; b r, CSI r     scroll region rows t to b, the whole screen again (both home the cursor)
//   CSI S                  scroll the region up one row, a blank row coming in at its bottom
//   CSI n @, CSI n P       insert, delete n cells at the cursor (row_shift.h), where the terminal has them
//   CSI ? 25 l, CSI ? 25 h hide, show the cursor
//   CSI 2 SP q, CSI 4 SP q steady block cursor (overwrite mode), steady underline (insert mode)
//   OSC 12 ; #rrggbb ST    the cursor's colour
// The cursor's shape and colour only go to a terminal that takes them (TerminalFeatures), and on
// a terminal whose font has no Braille the sketch's cells are box-drawing and block characters.
//   BEL                    the bell
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cell_recognition.h"
#include "platform/changed_cells.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/terminal/cursor_moves.h"
#include "platform/terminal/row_shift.h"
#include "platform/terminal/terminal_features.h"

namespace molvekan {

struct TerminalSize {
    int columns = kTextColumns;
    int rows = kTextRows;

    bool holdsPicture() const { return columns >= kTextColumns && rows >= kTextRows; }
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The lines shown alone while the terminal is too small for the picture: the size needed and the
// size there is, and, while the key prompt waits, that a key ends the run.
std::string enlargeMessage(TerminalSize size);
inline constexpr std::string_view kKeyPromptWaitingMessage = "A key prompt waits: any key ends the run.";

class TerminalRenderer {
public:
    // 24-bit colour shows the colours of `palette`, 256 colours the nearest to them; the 16
    // standard colours are the terminal's own.
    TerminalRenderer(const Font& font, const TerminalFeatures& features, const Palette& palette = kPalette);
    // An xterm-like terminal of this colour depth (the cursor's colour where it shows colours).
    TerminalRenderer(const Font& font, ColourDepth depth, const Palette& palette = kPalette)
        : TerminalRenderer(font, TerminalFeatures{depth, true, true, showsColours(depth)}, palette) {}

    // The picture the terminal is to show from now on. Only the cells in `changed` are read: the
    // others hold the pixels of the last picture. The first picture is read whole.
    void setPicture(const Surface& surface, const CursorOverlay& cursor,
                    const ChangedCells& changed = ChangedCells::all());
    // The terminal's size: a new size redraws everything, centred anew; the same size changes nothing.
    void resize(TerminalSize size);
    // The terminal's screen and settings are new (after a stop): everything is sent again.
    void forgetScreen();
    // Whether the key prompt is what waits; the too-small message says so. True when it changed.
    bool setKeyPromptWaiting(bool waiting);
    bool showsPicture() const { return size_.holdsPicture(); }
    // Appends the bytes that bring the terminal from what it shows to the wanted picture.
    void render(std::string& out);

    static void appendBell(std::string& out);

private:
    struct Position {
        int row;
        int column;
        friend bool operator==(const Position&, const Position&) = default;
    };
    using Grid = std::array<CellView, kTextRows * kTextColumns>;

    static std::size_t indexOf(int row, int column) {
        return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
    }
    void recognizeChangedCells(const Surface& surface, const ChangedCells& changed);
    void takeCell(const Surface& surface, int row, int column);
    void beginFullRedraw(std::string& out);
    void showEnlargeMessage(std::string& out);
    void scrollIfCheaper(std::string& out);
    bool shownBlank(int firstRow, int lastRow) const;
    void shiftRowsIfCheaper(std::string& out);
    int onlyRowToSend() const;
    void sendRow(std::string& out, int row, bool fromTheRight);
    void sendRowTheShorterWay(std::string& out, int row);
    void sendCell(std::string& out, int row, int column);
    void moveTo(std::string& out, Position to);
    std::optional<std::string> reprint(int terminalRow, int first, int last) const;
    void sendColour(std::string& out, std::uint8_t colour);
    // The character a cell is shown as on this terminal.
    char32_t shownCharacter(const CellView& cell) const;
    void placeCursor(std::string& out);
    void setCursorVisible(std::string& out, bool visible);
    void sendCursorColour(std::string& out, std::uint8_t colour);

    CellRecognizer recognizer_;
    TerminalFeatures features_;
    TerminalColours colours_;
    TerminalSize size_{};
    int rowOffset_ = 0;  // the picture's place in a larger terminal
    int columnOffset_ = 0;
    bool keyPromptWaiting_ = false;

    Grid wanted_{};
    CursorOverlay wantedCursor_{};
    // What the pixels the wanted cells were recognised from were read as, not the pixels: a copy
    // of the picture would be the largest part of the program's memory.
    std::array<CellPrint, kTextRows * kTextColumns> seen_{};
    bool seenKnown_ = false;
    ChangedCells dirty_;  // the cells whose wanted view may differ from the one shown

    // What the terminal shows as far as this renderer knows; nullopt where it does not know.
    Grid shown_{};
    bool shownKnown_ = false;  // false: the next render erases and sends every cell that is not blank
    bool messageShown_ = false;
    std::optional<std::uint8_t> colour_;
    std::optional<CursorPlace> cursor_;  // in the terminal's rows and columns
    std::optional<bool> cursorVisible_;
    std::optional<bool> insertShape_;
    std::optional<std::uint8_t> cursorColour_;
};

}  // namespace molvekan

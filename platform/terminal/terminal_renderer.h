// Turns the surface into the bytes that show it in a terminal: each cell as the character the text
// snapshot reads (the glyph's Unicode character or Braille) in its palette colour on black, the
// line editor's cursor as the terminal's own cursor. Keeps the cells wanted and the cells last sent
// (back and front buffers) and sends only what differs, colours only when they change, cursor moves
// only where the next cell does not follow. Pure: it builds bytes, the caller writes them.
//
// Escape sequences used (CSI is ESC [):
//   CSI r ; c H            cursor to row r, column c
//   CSI 0 ; 40 m           attributes off, black background (16 colours)
//   CSI 0 ; 48;2;0;0;0 m   attributes off, black background (24-bit colour)
//   CSI 0 m                attributes off (before the too-small message)
//   CSI n m                foreground n: 30..37 and 90..97 of the 16 standard colours
//   CSI 38;2;r;g;b m       foreground in 24-bit colour
//   CSI 2 J                erase the whole screen
//   CSI ? 25 l, CSI ? 25 h hide, show the cursor
//   CSI 2 SP q, CSI 4 SP q steady block cursor (overwrite mode), steady underline (insert mode)
//   BEL                    the bell
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cell_recognition.h"
#include "platform/font.h"
#include "platform/surface.h"

namespace molvekan {

enum class ColourDepth : std::uint8_t { Sixteen, TrueColour };

// 24-bit colour when the terminal says so in COLORTERM ("truecolor" or "24bit"); null is unset.
ColourDepth colourDepthFor(const char* colorterm);

struct TerminalSize {
    int columns = kTextColumns;
    int rows = kTextRows;

    bool holdsPicture() const { return columns >= kTextColumns && rows >= kTextRows; }
};

// Shown alone on the top row while the terminal is too small for the picture.
inline constexpr std::string_view kEnlargeMessage = "Please enlarge the terminal to at least 80x30";

class TerminalRenderer {
public:
    TerminalRenderer(const Font& font, ColourDepth depth);

    // The picture the terminal is to show from now on.
    void setPicture(const Surface& surface, const CursorOverlay& cursor);
    // The terminal changed size or its screen is new: the next render draws everything again.
    void resize(TerminalSize size);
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
    void beginFullRedraw(std::string& out);
    void showEnlargeMessage(std::string& out);
    void sendCell(std::string& out, int row, int column);
    void moveTo(std::string& out, Position to);
    void sendColour(std::string& out, std::uint8_t colour);
    void placeCursor(std::string& out);
    void setCursorVisible(std::string& out, bool visible);

    CellRecognizer recognizer_;
    ColourDepth depth_;
    TerminalSize size_{};

    Grid wanted_{};
    CursorOverlay wantedCursor_{};

    // What the terminal shows as far as this renderer knows; nullopt where it does not know.
    Grid shown_{};
    bool shownKnown_ = false;  // false: the next render redraws every cell
    bool messageShown_ = false;
    std::optional<std::uint8_t> colour_;
    std::optional<Position> position_;
    std::optional<bool> cursorVisible_;
    std::optional<bool> insertShape_;
};

}  // namespace molvekan

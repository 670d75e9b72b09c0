// A small model of a terminal for the renderer's tests and the whole-run fuzz target: it plays the
// bytes the terminal display writes and knows exactly the sequences the renderer's header lists.
// Anything else (another control byte or sequence, invalid UTF-8, a C1 code point, printing or
// moving outside the screen, a line feed that scrolls) is recorded as an error. With
// `Sequences::TerminalMode` it also takes the bytes of the terminal mode around the picture: line
// feeds that scroll, the alternate screen, autowrap, the user's cursor shape and colour back. Colours are kept as the
// SGR parameters that set them
// ("34", "38;2;0;0;170"), so tests name them directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_renderer.h"

namespace molvekan::testing {

class TerminalModel {
public:
    enum class Sequences { Renderer, TerminalMode };

    struct Cell {
        char32_t character = U' ';
        std::string foreground;
        std::string background;
        bool bold = false;
    };

    explicit TerminalModel(TerminalSize size = {}, Sequences accepted = Sequences::Renderer);

    void apply(std::string_view bytes);

    // row 1..rows, column 1..columns of the terminal
    const Cell& at(int row, int column) const;
    std::u32string rowText(int row, int first = 1, int last = -1) const;  // last -1: the last column
    const std::vector<std::u32string>& scrollback() const { return scrollback_; }
    const std::vector<std::string>& errors() const { return errors_; }
    TerminalSize size() const { return size_; }

    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = true;
    int cursorShape = 0;       // the DECSCUSR parameter last set
    std::string cursorColour;  // "#rrggbb" as set by OSC 12; empty: the terminal's own
    int bells = 0;
    bool alternateScreen = false;
    bool autowrap = true;

private:
    std::size_t index(int row, int column) const;
    void error(std::string what);
    std::size_t step(std::string_view bytes, std::size_t i);
    std::size_t print(std::string_view bytes, std::size_t i);
    std::size_t escape(std::string_view bytes, std::size_t i);
    std::size_t operatingSystemCommand(std::string_view bytes, std::size_t i);
    void control(const std::string& parameters, char final);
    bool modeSequence(const std::string& parameters, char final);
    void moveCursor(const std::vector<int>& v);
    void moveAlong(char final, int n);
    void shiftRow(int n);
    void setScrollRegion(const std::vector<int>& v);
    void scrollUp();
    void lineFeed();
    void graphicRendition(const std::string& parameters);
    bool modeOnly(const char* what);

    TerminalSize size_;
    Sequences accepted_;
    std::vector<Cell> cells_;
    std::vector<std::u32string> scrollback_;
    std::vector<std::string> errors_;
    std::string foreground_;
    std::string background_;
    bool bold_ = false;
    int regionTop_ = 1;
    int regionBottom_;
};

// The SGR parameters the renderer sets the palette colour with: "34" or "38;2;0;0;170".
std::string foregroundFor(std::uint8_t colour, ColourDepth depth);

}  // namespace molvekan::testing

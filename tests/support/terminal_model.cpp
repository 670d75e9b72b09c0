/*
 * Plays a byte stream onto a grid of cells as a terminal would. apply hands the stream to step,
 * which takes one character, control byte or escape sequence at a time and returns the index of
 * the next; CSI sequences go on to control, which picks the handler by final byte and parameters.
 * The handlers share the cursor, the current colours and the scroll region. What is not accepted
 * is recorded as an error and playing goes on, so one run can show several. A sequence cut off by
 * the end of one apply call is not continued by the next.
 */
#include "tests/support/terminal_model.h"

#include <algorithm>
#include <array>

namespace molvekan::testing {
namespace {

// The standard terminal colours counted red first, against the palette's blue first.
constexpr std::array<int, 16> kAnsiOfPalette{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// A missing number counts as 0, so "" gives {0} and "5;;12" gives {5, 0, 12}. The result is never
// empty, which lets callers read the first value unchecked.
std::vector<int> numbers(const std::string& parameters) {
    std::vector<int> values{0};
    for (const char c : parameters) {
        if (c == ';') {
            values.push_back(0);
        } else if (c >= '0' && c <= '9') {
            values.back() = values.back() * 10 + (c - '0');
        }
    }
    return values;
}

// Used both for the expected text and for what graphicRendition stores, so that the two compare
// equal as strings: 38 with (85, 255, 85) gives "38;2;85;255;85".
std::string rgbParameters(int lead, const Rgb& rgb) {
    return std::to_string(lead) + ";2;" + std::to_string(rgb.red) + ";" + std::to_string(rgb.green) + ";" +
           std::to_string(rgb.blue);
}

}  // namespace

std::string foregroundFor(std::uint8_t colour, ColourDepth depth) {
    if (depth == ColourDepth::TrueColour) return rgbParameters(38, kPalette[colour]);
    if (depth == ColourDepth::TwoFiftySix) return "38;5;" + std::to_string(nearestOf256(kPalette[colour]));
    if (depth == ColourDepth::None) return "";
    const int ansi = kAnsiOfPalette[colour];
    // Colours 0-7 are SGR 30-37 and 8-15 are 90-97: palette 1 maps to 4 and gives "34", palette 9
    // maps to 12 and gives "94".
    return std::to_string(ansi < 8 ? 30 + ansi : 90 + ansi - 8);
}

// The scroll region starts as the whole screen, so line feeds scroll properly before any CSI r
// arrives.
TerminalModel::TerminalModel(TerminalSize size, Sequences accepted)
    : size_(size),
      accepted_(accepted),
      cells_(static_cast<std::size_t>(size.rows * size.columns)),
      regionBottom_(size.rows) {}

const TerminalModel::Cell& TerminalModel::at(int row, int column) const { return cells_[index(row, column)]; }

std::u32string TerminalModel::rowText(int row, int first, int last) const {
    if (last < 0) last = size_.columns;
    std::u32string text;
    for (int c = first; c <= last; ++c) text += at(row, c).character;
    return text;
}

// Cells lie row by row: with 80 columns, row 2, column 3 is cell 82. Nothing is checked here, so
// callers must keep both numbers on the screen.
std::size_t TerminalModel::index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * size_.columns + (column - 1));
}

void TerminalModel::error(std::string what) { errors_.push_back(std::move(what)); }

// Records the error itself when the answer is false, so a caller only has to leave out the effect.
bool TerminalModel::modeOnly(const char* what) {
    if (accepted_ == Sequences::TerminalMode) return true;
    error(std::string("not a renderer sequence: ") + what);
    return false;
}

void TerminalModel::apply(std::string_view bytes) {
    // Each step returns an index beyond i, even after an error, so the loop ends.
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
}

std::size_t TerminalModel::step(std::string_view bytes, std::size_t i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B) return escape(bytes, i);
    if (byte == 0x07) {
        ++bells;
        return i + 1;
    }
    if (byte == '\n') {
        lineFeed();
        return i + 1;
    }
    if (byte == '\r') {
        cursorColumn = 1;
        return i + 1;
    }
    if (byte == '\b') {
        if (cursorColumn == 1) error("backspace at the first column");
        cursorColumn = std::max(1, cursorColumn - 1);
        return i + 1;
    }
    if (byte < 0x20 || byte == 0x7F) {
        error("raw control byte " + std::to_string(byte) + " at " + std::to_string(i));
        return i + 1;
    }
    return print(bytes, i);
}

std::size_t TerminalModel::print(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // Continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up cannot start a valid character;
    // length 0 marks them.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || i + length > bytes.size()) {
        error("invalid UTF-8 at " + std::to_string(i));
        return i + 1;
    }
    char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        const auto continuation = static_cast<unsigned char>(bytes[i + k]);
        if ((continuation & 0xC0) != 0x80) {
            error("invalid UTF-8 at " + std::to_string(i));
            // The byte that broke the character is not consumed: the next step plays it by itself,
            // so an ESC there still starts its sequence.
            return i + k;
        }
        // Each continuation byte adds six bits: E2 96 88 gives 0x2, then 0x96, then 0x2588.
        code = (code << 6) | (continuation & 0x3F);
    }
    // The smallest code that needs this many bytes; a lower one, such as 0 written as E0 80 80, is
    // overlong. The value for length 1 is not used.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if ((length > 1 && code < smallest) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        error("invalid UTF-8 at " + std::to_string(i));
    }
    if (code >= 0x80 && code < 0xA0) error("C1 control at " + std::to_string(i));
    if (cursorRow >= 1 && cursorRow <= size_.rows && cursorColumn >= 1 && cursorColumn <= size_.columns) {
        // The cell keeps the colours and weight in force now; later renditions do not change it.
        cells_[index(cursorRow, cursorColumn)] = Cell{code, foreground_, background_, bold_};
    } else {
        // Also reached after the last column is filled with autowrap on: the cursor then stands at
        // columns + 1, and the next character is recorded here, not wrapped.
        error("printing outside the screen at " + std::to_string(cursorRow) + "," + std::to_string(cursorColumn));
    }
    // Autowrap is off while the picture shows: the cursor stays at the last column.
    if (cursorColumn < size_.columns || autowrap) ++cursorColumn;
    return i + length;
}

std::size_t TerminalModel::escape(std::string_view bytes, std::size_t i) {
    if (i + 1 < bytes.size() && bytes[i + 1] == ']') return operatingSystemCommand(bytes, i);
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
        error("ESC without CSI or OSC at " + std::to_string(i));
        // Only the ESC is skipped; the byte after it is played by itself.
        return i + 1;
    }
    std::size_t end = i + 2;
    // A CSI sequence runs up to its final byte, 0x40 to 0x7E. For ESC [ 2 SP q, control receives
    // "2 " and 'q'.
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
        if (bytes[end] < 0x20 || bytes[end] > 0x7E) {
            error("a control byte inside a sequence at " + std::to_string(end));
            // The control byte is left for the next step, which plays it in its own right.
            return end;
        }
        ++end;
    }
    if (end >= bytes.size()) {
        error("sequence cut short at " + std::to_string(i));
        return bytes.size();
    }
    control(std::string(bytes.substr(i + 2, end - i - 2)), bytes[end]);
    return end + 1;
}

std::size_t TerminalModel::operatingSystemCommand(std::string_view bytes, std::size_t i) {
    const std::size_t terminator = bytes.find("\x1b\\", i + 2);
    if (terminator == std::string_view::npos) {
        error("OSC without ST at " + std::to_string(i));
        return bytes.size();
    }
    const std::string_view text = bytes.substr(i + 2, terminator - i - 2);
    // Ten characters are "12;#" and six digits; upper-case hexadecimal digits are refused.
    const bool colourSpec = text.size() == 10 && text.substr(0, 4) == "12;#" &&
                            text.substr(4).find_first_not_of("0123456789abcdef") == std::string_view::npos;
    if (colourSpec) {
        // Position 3 is the '#', which stays part of the stored colour.
        cursorColour = std::string(text.substr(3));
    } else if (text == "112") {
        if (modeOnly("OSC 112")) cursorColour.clear();
    } else {
        error("unexpected OSC " + std::string(text));
    }
    return terminator + 2;
}

void TerminalModel::control(const std::string& parameters, char final) {
    // Asked first: true means the sequence was applied or its error already recorded, so it must
    // not reach the error at the end.
    if (modeSequence(parameters, final)) return;
    const std::vector<int> v = numbers(parameters);
    const bool plain = parameters.find_first_not_of("0123456789;") == std::string::npos;
    if (final == 'H' && plain) {
        moveCursor(v);
    } else if ((final == 'A' || final == 'B' || final == 'C' || final == 'D' || final == 'G') && plain &&
               v.size() == 1) {
        moveAlong(final, std::max(1, v[0]));
    } else if ((final == '@' || final == 'P') && plain && v.size() == 1) {
        // One function serves both: inserting is a positive shift, deleting a negative one. As
        // with the moves, a count of 0 or none means 1.
        shiftRow(final == '@' ? std::max(1, v[0]) : -std::max(1, v[0]));
    } else if (final == 'J' && parameters == "2") {
        // Erasing leaves the cursor where it is and fills with the current background, not the
        // terminal's own.
        for (Cell& cell : cells_) cell = Cell{U' ', "", background_};
    } else if (final == 'r' && plain) {
        setScrollRegion(v);
    } else if (final == 'S' && parameters.empty()) {
        scrollUp();
    } else if ((final == 'l' || final == 'h') && parameters == "?25") {
        cursorVisible = final == 'h';
    } else if (final == 'q' && (parameters == "2 " || parameters == "4 ")) {
        cursorShape = parameters[0] - '0';
    } else if (final == 'm' && plain) {
        graphicRendition(parameters);
    } else {
        error("unexpected sequence CSI " + parameters + final);
    }
}

// The terminal mode's own sequences: true when the sequence is one of them.
bool TerminalModel::modeSequence(const std::string& parameters, char final) {
    const bool setOrReset = final == 'l' || final == 'h';
    if (setOrReset && parameters == "?1049") {
        // Only the flag changes; the cells are neither saved nor cleared.
        if (modeOnly("CSI ? 1049")) alternateScreen = final == 'h';
    } else if (setOrReset && parameters == "?7") {
        if (modeOnly("CSI ? 7")) autowrap = final == 'h';
    } else if (final == 'q' && parameters == "0 ") {
        if (modeOnly("CSI 0 SP q")) cursorShape = 0;
    } else {
        return false;
    }
    return true;
}

void TerminalModel::moveCursor(const std::vector<int>& v) {
    // A row or column that is 0 or left out means 1, so a bare CSI H goes to the top left.
    const int row = std::max(1, v.at(0));
    const int column = v.size() > 1 ? std::max(1, v[1]) : 1;
    if (row > size_.rows || column > size_.columns) {
        error("cursor moved outside the screen to " + std::to_string(row) + "," + std::to_string(column));
    }
    // After an error the cursor still goes to the nearest cell on the screen, so that playing can
    // go on.
    cursorRow = std::min(row, size_.rows);
    cursorColumn = std::min(column, size_.columns);
}

// The relative moves and the move along the row; a renderer never moves past the screen's edge.
void TerminalModel::moveAlong(char final, int n) {
    int row = cursorRow;
    int column = cursorColumn;
    if (final == 'A') row -= n;
    if (final == 'B') row += n;
    if (final == 'C') column += n;
    if (final == 'D') column -= n;
    if (final == 'G') column = n;
    if (row < 1 || row > size_.rows || column < 1 || column > size_.columns) {
        error("cursor moved past the edge to " + std::to_string(row) + "," + std::to_string(column));
    }
    cursorRow = std::clamp(row, 1, size_.rows);
    cursorColumn = std::clamp(column, 1, size_.columns);
}

// Cells inserted (n > 0) or deleted at the cursor, the rest of the row moved; what passes the
// right edge is lost, and blanks in the current background fill in.
void TerminalModel::shiftRow(int n) {
    // The old row is read from a copy, since the loop overwrites cells that it still has to move.
    std::vector<Cell> row(cells_.begin() + static_cast<std::ptrdiff_t>(index(cursorRow, 1)),
                          cells_.begin() + static_cast<std::ptrdiff_t>(index(cursorRow, 1)) + size_.columns);
    for (int column = cursorColumn; column <= size_.columns; ++column) {
        // Each column takes what stood n to its left. At cursor column 5, n = 2 blanks columns 5
        // and 6 and puts old column 5 in 7; n = -2 puts old column 7 in 5 and blanks the last two.
        const int from = column - n;
        const bool kept = from >= cursorColumn && from <= size_.columns;
        cells_[index(cursorRow, column)] = kept ? row[static_cast<std::size_t>(from - 1)] : Cell{U' ', "", background_};
    }
}

void TerminalModel::setScrollRegion(const std::vector<int>& v) {
    const int top = std::max(1, v.at(0));
    // A bottom that is 0 or left out means the last row, so a bare CSI r gives the whole screen
    // back.
    const int bottom = v.size() > 1 && v[1] > 0 ? v[1] : size_.rows;
    if (top >= bottom || bottom > size_.rows) {
        error("bad scroll region " + std::to_string(top) + ";" + std::to_string(bottom));
        // A refused region leaves the old one and the cursor as they were.
        return;
    }
    regionTop_ = top;
    regionBottom_ = bottom;
    // Setting a region also sends the cursor home, so a renderer has to position it again
    // afterwards.
    cursorRow = 1;
    cursorColumn = 1;
}

void TerminalModel::scrollUp() {
    // Only a region covering the whole screen feeds the scrollback, and the top row must be saved
    // before the loop overwrites it.
    if (regionTop_ == 1 && regionBottom_ == size_.rows) scrollback_.push_back(rowText(1));
    // Going from the top down, each row is read before it is itself overwritten.
    for (int row = regionTop_; row < regionBottom_; ++row) {
        for (int column = 1; column <= size_.columns; ++column) cells_[index(row, column)] = at(row + 1, column);
    }
    for (int column = 1; column <= size_.columns; ++column)
        cells_[index(regionBottom_, column)] = Cell{U' ', "", background_};
}

void TerminalModel::lineFeed() {
    // The scroll happens on the region's bottom row, not the screen's. Below the region the cursor
    // moves down until the last row and then stays; the column is kept throughout.
    if (cursorRow == regionBottom_) {
        if (accepted_ == Sequences::Renderer) error("a line feed scrolled the screen");
        scrollUp();
    } else if (cursorRow < size_.rows) {
        ++cursorRow;
    }
}

void TerminalModel::graphicRendition(const std::string& parameters) {
    const std::vector<int> v = numbers(parameters);
    // Parameters apply from left to right, and a colour moves k past its own arguments: in
    // "0;38;5;12" the 0 resets, then 38 takes 5 and 12, which are not read as renditions.
    for (std::size_t k = 0; k < v.size(); ++k) {
        const int p = v[k];
        if (p == 0) {
            // Empty text means that no colour is set, as in a new Cell.
            foreground_.clear();
            background_.clear();
            bold_ = false;
        } else if (p == 1 || p == 22) {
            bold_ = p == 1;
        } else if ((p == 38 || p == 48) && k + 2 < v.size() && v[k + 1] == 5) {
            (p == 38 ? foreground_ : background_) = std::to_string(p) + ";5;" + std::to_string(v[k + 2]);
            k += 2;
        } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
            foreground_ = std::to_string(p);
        } else if (p == 40) {
            // 40 is the one basic background accepted; another, such as 44, ends in the error
            // below.
            background_ = "40";
        } else if ((p == 38 || p == 48) && k + 4 < v.size() && v[k + 1] == 2) {
            (p == 38 ? foreground_ : background_) =
                rgbParameters(p, Rgb{static_cast<std::uint8_t>(v[k + 2]), static_cast<std::uint8_t>(v[k + 3]),
                                     static_cast<std::uint8_t>(v[k + 4])});
            k += 4;
        } else {
            // The message names the whole parameter text, but only this number is skipped; those
            // after it still apply.
            error("unexpected rendition " + parameters);
        }
    }
}

}  // namespace molvekan::testing

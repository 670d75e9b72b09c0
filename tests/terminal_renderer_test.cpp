// The terminal renderer: what a frame puts on a terminal (read back through a small model of
// one that knows exactly the sequences the renderer may use, and fails on anything else), and how
// few bytes it takes: only changed cells, colours and cursor moves only where needed.
#include "platform/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/console_fixture.h"
#include "platform/cp437.h"

namespace molvekan::testing {
namespace {

// A terminal of 80x30 that understands the renderer's sequences and nothing else. Colours are
// kept as the SGR parameters that set them ("34", "38;2;0;0;170"), so tests name them directly.
class TerminalModel {
public:
    struct Cell {
        char32_t character = U' ';
        std::string foreground;
        std::string background;
    };

    void apply(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
    }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
    std::u32string rowText(int row, int first = 1, int last = kTextColumns) const {
        std::u32string text;
        for (int c = first; c <= last; ++c) text += at(row, c).character;
        return text;
    }

    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = true;
    int cursorShape = 0;  // the DECSCUSR parameter last set

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
    }

    std::size_t step(const std::string& bytes, std::size_t i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0x1B) return escape(bytes, i);
        if (byte < 0x20 || byte == 0x7F) {
            ADD_FAILURE() << "raw control byte " << int{byte} << " at " << i;
            return i + 1;
        }
        return print(bytes, i);
    }

    std::size_t print(const std::string& bytes, std::size_t i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        EXPECT_FALSE(code >= 0x80 && code < 0xA0) << "C1 control U+" << std::hex << static_cast<unsigned>(code);
        if (cursorRow >= 1 && cursorRow <= kTextRows && cursorColumn >= 1 && cursorColumn <= kTextColumns) {
            cells_[index(cursorRow, cursorColumn)] = Cell{code, foreground_, background_};
        } else {
            ADD_FAILURE() << "printing outside the picture at " << cursorRow << "," << cursorColumn;
        }
        ++cursorColumn;
        return i + length;
    }

    std::size_t escape(const std::string& bytes, std::size_t i) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            ADD_FAILURE() << "ESC without CSI at " << i;
            return i + 1;
        }
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        if (end >= bytes.size()) {
            ADD_FAILURE() << "sequence cut short at " << i;
            return bytes.size();
        }
        control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        return end + 1;
    }

    static std::vector<int> numbers(const std::string& parameters) {
        std::vector<int> values{0};
        for (const char c : parameters) {
            if (c == ';') {
                values.push_back(0);
            } else {
                values.back() = values.back() * 10 + (c - '0');
            }
        }
        return values;
    }

    void control(const std::string& parameters, char final) {
        if (final == 'H') {
            const std::vector<int> v = numbers(parameters);
            cursorRow = v.at(0);
            cursorColumn = v.size() > 1 ? v[1] : 1;
        } else if (final == 'J' && parameters == "2") {
            for (Cell& cell : cells_) cell = Cell{U' ', "", background_};
        } else if (final == 'l' && parameters == "?25") {
            cursorVisible = false;
        } else if (final == 'h' && parameters == "?25") {
            cursorVisible = true;
        } else if (final == 'q' && (parameters == "2 " || parameters == "4 ")) {
            cursorShape = parameters[0] - '0';
        } else if (final == 'm') {
            graphicRendition(parameters);
        } else {
            ADD_FAILURE() << "unexpected sequence CSI " << parameters << final;
        }
    }

    void graphicRendition(const std::string& parameters) {
        const std::vector<int> v = numbers(parameters);
        for (std::size_t k = 0; k < v.size(); ++k) {
            const int p = v[k];
            if (p == 0) {
                foreground_.clear();
                background_.clear();
            } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
                foreground_ = std::to_string(p);
            } else if (p == 40) {
                background_ = "40";
            } else if ((p == 38 || p == 48) && k + 4 < v.size() && v[k + 1] == 2) {
                std::string& target = p == 38 ? foreground_ : background_;
                target = std::to_string(p) + ";2;" + std::to_string(v[k + 2]) + ";" + std::to_string(v[k + 3]) + ";" +
                         std::to_string(v[k + 4]);
                k += 4;
            } else {
                ADD_FAILURE() << "unexpected rendition " << parameters;
            }
        }
    }

    std::array<Cell, kTextRows * kTextColumns> cells_{};
    std::string foreground_;
    std::string background_;
};

class TerminalRendererTest : public ConsoleTest {
protected:
    // One frame of the console's current picture; the bytes are also played on the model.
    std::string frame(TerminalRenderer& renderer, const CursorOverlay& cursor = {}) {
        renderer.setPicture(console.surface(), cursor);
        std::string out;
        renderer.render(out);
        model.apply(out);
        return out;
    }
    void write(int row, int column, int colour, std::string_view text) {
        console.locate(row, column);
        console.setColor(colour);
        console.writeText(text);
    }

    TerminalRenderer sixteen{testFont(), ColourDepth::Sixteen};
    TerminalRenderer trueColour{testFont(), ColourDepth::TrueColour};
    TerminalModel model;
};

TEST_F(TerminalRendererTest, TheFirstFrameErasesAndDrawsEveryCellOnBlack) {
    write(1, 1, 15, "Hallo");
    write(30, 76, 14, "ENDE");
    const std::string out = frame(sixteen);
    EXPECT_EQ(out.rfind("\x1b[0;40m\x1b[2J", 0), 0u) << "attributes off and a black screen come first";
    EXPECT_EQ(model.rowText(1, 1, 6), U"Hallo ");
    EXPECT_EQ(model.rowText(30, 75, 80), U" ENDE ");
    for (const auto& [row, column] : {std::pair{1, 1}, std::pair{15, 40}, std::pair{30, 80}}) {
        EXPECT_EQ(model.at(row, column).background, "40") << row << "," << column;
    }
    EXPECT_EQ(model.at(30, 77).foreground, "93");
}

TEST_F(TerminalRendererTest, EachPaletteColourGetsItsNearestTerminalColourOrItsExactRgb) {
    // The PC counts blue first, the terminal red first: palette 1 is SGR 34, palette 4 is SGR 31.
    constexpr std::array<const char*, 16> kSgr{"",   "34", "32", "36", "31", "35", "33", "37",
                                               "90", "94", "92", "96", "91", "95", "93", "97"};
    for (int colour = 1; colour <= 15; ++colour) write(2, colour, colour, "#");
    frame(sixteen);
    for (int colour = 1; colour <= 15; ++colour) EXPECT_EQ(model.at(2, colour).foreground, kSgr[colour]) << colour;

    TerminalModel full;
    trueColour.setPicture(console.surface(), {});
    std::string out;
    trueColour.render(out);
    full.apply(out);
    EXPECT_EQ(out.rfind("\x1b[0;48;2;0;0;0m\x1b[2J", 0), 0u);
    for (int colour = 1; colour <= 15; ++colour) {
        const Rgb& rgb = kPalette[static_cast<std::size_t>(colour)];
        EXPECT_EQ(full.at(2, colour).foreground,
                  "38;2;" + std::to_string(rgb.red) + ";" + std::to_string(rgb.green) + ";" + std::to_string(rgb.blue))
            << colour;
    }
}

TEST_F(TerminalRendererTest, ColourDepthFollowsColorterm) {
    const std::vector<std::pair<const char*, ColourDepth>> cases{
        {"truecolor", ColourDepth::TrueColour}, {"24bit", ColourDepth::TrueColour},
        {nullptr, ColourDepth::Sixteen},        {"", ColourDepth::Sixteen},
        {"256", ColourDepth::Sixteen},          {"TRUECOLOR ", ColourDepth::Sixteen},
    };
    for (const auto& [value, depth] : cases) EXPECT_EQ(colourDepthFor(value), depth) << (value ? value : "(unset)");
}

TEST_F(TerminalRendererTest, OnlyChangedCellsAreSentWithOneMovePerRunAndColourOnlyOnChange) {
    write(5, 10, 15, "ABCDEF");
    frame(sixteen);
    EXPECT_EQ(frame(sixteen), "") << "an unchanged picture costs nothing";

    write(5, 11, 15, "xy");  // the colour last sent was 15's: none needed
    EXPECT_EQ(frame(sixteen), "\x1b[5;11Hxy");

    write(5, 10, 14, "p");
    write(5, 12, 14, "q");
    write(5, 14, 15, "r");
    EXPECT_EQ(frame(sixteen), "\x1b[5;10H\x1b[93mp\x1b[5;12Hq\x1b[5;14H\x1b[97mr");
    EXPECT_EQ(model.rowText(5, 10, 15), U"pxqDrF");

    write(5, 12, 15, "  ");  // blanks need no colour of their own
    EXPECT_EQ(frame(sixteen), "\x1b[5;12H  ");
}

TEST_F(TerminalRendererTest, AfterTheLastColumnTheNextRowIsReachedByAMove) {
    write(7, 79, 15, "ab");
    write(8, 1, 15, "c");
    frame(sixteen);
    write(7, 80, 15, "X");
    write(8, 1, 15, "Y");
    EXPECT_EQ(frame(sixteen), "\x1b[7;80HX\x1b[8;1HY");
}

TEST_F(TerminalRendererTest, LineCellsAndMixedColoursAreBrailleInTheColourOfMostPixels) {
    console.setColor(2);
    console.drawLine(80, 100, 95, 100);  // across cells (7, 11) and (7, 12)
    Surface mixed = console.surface();
    const auto x = [](int column) { return (column - 1) * kCellWidth; };
    const auto y = [](int row) { return (row - 1) * kCellHeight; };
    mixed.at(x(20), y(3)) = 4;  // one red pixel over two blue ones, in the top-left block
    mixed.at(x(20) + 7, y(3) + 15) = 1;
    mixed.at(x(20) + 6, y(3) + 15) = 1;
    sixteen.setPicture(mixed, {});
    std::string out;
    sixteen.render(out);
    model.apply(out);
    EXPECT_EQ(model.at(7, 11).character, brailleFor(mixed, 7, 11));
    EXPECT_EQ(model.at(7, 11).foreground, "32");
    EXPECT_EQ(model.at(3, 20).character, U'\u2800' + 0x01 + 0x80);
    EXPECT_EQ(model.at(3, 20).foreground, "34");
}

TEST_F(TerminalRendererTest, EveryByteIsShownAsItsCharacterAndNoControlByteGoesOutRaw) {
    for (int code = 1; code <= 255; ++code) {
        console.locate(1 + (code - 1) / 64, 1 + (code - 1) % 64);
        console.putChar(static_cast<std::uint8_t>(code));
    }
    const std::string out = frame(sixteen);  // the model fails on any raw control byte
    EXPECT_NE(out.find("\xE2\x98\xBA"), std::string::npos) << "byte 1 as U+263A in UTF-8";
    EXPECT_EQ(model.at(1, 1).character, U'\u263A');
    EXPECT_EQ(model.at(1, 27).character, U'\u2190') << "byte 27, the ESC key's byte, is an arrow on screen";
    EXPECT_EQ(model.at(2, 63).character, U'\u2302') << "byte 127";
    EXPECT_EQ(model.at(3, 20).character, kCp437ToUnicode[148]);
}

TEST_F(TerminalRendererTest, TheInputCursorIsTheTerminalsCursorShapedByInsertMode) {
    frame(sixteen);
    EXPECT_FALSE(model.cursorVisible);

    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 46, false, 1}), "\x1b[23;46H\x1b[2 q\x1b[?25h");
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 46, false, 1}), "") << "nothing to say again";
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 47, true, 1}), "\x1b[23;47H\x1b[4 q");
    EXPECT_EQ(model.cursorShape, 4);

    write(23, 47, 15, "5");
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 48, true, 15}), "\x1b[97m5")
        << "the cursor stood on the changed cell, and writing it leaves the cursor where it is wanted";
    EXPECT_EQ(frame(sixteen, CursorOverlay{}), "\x1b[?25l");
    EXPECT_FALSE(model.cursorVisible);
    EXPECT_EQ(frame(sixteen, CursorOverlay{true, 23, 48, true, 15}), "\x1b[?25h") << "shape and place still hold";
}

TEST_F(TerminalRendererTest, AResizeRedrawsEverything) {
    write(12, 40, 7, "Nr:");
    frame(sixteen, CursorOverlay{true, 12, 43, false, 7});
    sixteen.resize(TerminalSize{100, 40});
    const std::string out = frame(sixteen, CursorOverlay{true, 12, 43, false, 7});
    EXPECT_EQ(out.rfind("\x1b[0;40m\x1b[2J", 0), 0u);
    EXPECT_NE(out.find("\x1b[37mNr:"), std::string::npos) << "the colour is sent again after the reset";
    EXPECT_EQ(out.substr(out.size() - 8), "\x1b[12;43H") << "cursor shape and visibility are unchanged";
    EXPECT_EQ(model.rowText(12, 40, 42), U"Nr:");
}

TEST_F(TerminalRendererTest, ATooSmallTerminalShowsOnlyTheMessageUntilItFits) {
    write(1, 1, 15, "Titel");
    sixteen.resize(TerminalSize{60, 20});
    const std::string small = frame(sixteen, CursorOverlay{true, 1, 6, false, 15});
    EXPECT_EQ(small, "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H" + std::string(kEnlargeMessage));
    write(1, 1, 15, "Other");
    EXPECT_EQ(frame(sixteen), "") << "the picture waits for a terminal that holds it";

    sixteen.resize(TerminalSize{20, 10});
    EXPECT_EQ(frame(sixteen), "\x1b[0m\x1b[2J\x1b[1;1H" + std::string(kEnlargeMessage.substr(0, 20)))
        << "cut to the width; the cursor stays hidden";

    sixteen.resize(TerminalSize{80, 30});
    frame(sixteen, CursorOverlay{true, 1, 6, false, 15});
    EXPECT_EQ(model.rowText(1), U"Other" + std::u32string(75, U' '));
    EXPECT_TRUE(model.cursorVisible);
    EXPECT_EQ(model.cursorColumn, 6);
}

}  // namespace
}  // namespace molvekan::testing

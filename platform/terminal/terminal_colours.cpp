/*
 * Turns palette colour numbers into the escape sequences of one colour depth, fixed at
 * construction. For 256 colours the constructor searches the nearest fixed colours once, and
 * appendForeground then only looks them up. The append methods add to the caller's string and
 * remember nothing of what was sent, so the caller tracks the current colour and can ask
 * sameForeground whether a change needs bytes.
 */
#include "platform/terminal/terminal_colours.h"

#include <array>
#include <string_view>

namespace molvekan {
namespace {

// The terminal's foreground colour number for each palette colour. The palette numbers its colours
// blue first (1 blue, 4 red), the terminal red first (31 red, 34 blue); 8..15 are the bright ones.
constexpr std::array<int, 16> kSixteenColourForeground{
    30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97,
};

// The levels of each primary in the 6x6x6 cube of colours 16..231; 232..255 are greys 8, 18, ... 238.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// Holds for 16..255 only. Index 208 is 192 in the cube: 192 / 36 = 5, 192 / 6 % 6 = 2 and 192 % 6
// = 0, which gives red 255, green 135, blue 0.
constexpr Rgb colourOf256(int index) {
    if (index >= 232) {
        const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {grey, grey, grey};
    }
    const int cube = index - 16;
    return {static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 36)]),
            static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)]),
            static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube % 6)])};
}

// The square of the distance orders colours as the distance itself would, so no root is taken.
constexpr int distance(const Rgb& a, const Rgb& b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

std::uint8_t nearestOf256(const Rgb& colour) {
    int best = 16;
    // A tie keeps the lower index: (4, 4, 4) is 48 from both 16 (black) and 232 (8, 8, 8), and
    // gives 16.
    for (int index = 17; index < 256; ++index)
        if (distance(colourOf256(index), colour) < distance(colourOf256(best), colour)) best = index;
    return static_cast<std::uint8_t>(best);
}

// The palette is kept by reference and must outlive this object.
TerminalColours::TerminalColours(ColourDepth depth, const Palette& palette) : depth_(depth), palette_(palette) {
    // Only a terminal of 256 colours needs the nearest of them.
    if (depth != ColourDepth::TwoFiftySix) return;
    for (std::size_t i = 0; i < nearest256_.size(); ++i) nearest256_[i] = nearestOf256(palette[i]);
}

// The 0 comes first because parameters act from left to right: after the background it would undo
// it. It also resets the foreground, which must then be sent again.
void TerminalColours::appendResetOnBlack(std::string& out) const {
    switch (depth_) {
        case ColourDepth::None: out += "\x1b[0m"; return;
        case ColourDepth::Sixteen: out += "\x1b[0;40m"; return;
        case ColourDepth::TwoFiftySix: out += "\x1b[0;48;5;16m"; return;
        case ColourDepth::TrueColour: out += "\x1b[0;48;2;0;0;0m"; return;
    }
}

void TerminalColours::appendForeground(std::string& out, std::uint8_t colour) const {
    switch (depth_) {
        // Bold lasts until it is turned off, so a normal colour after a bright one needs the 22.
        case ColourDepth::None: out += colour >= 8 ? "\x1b[1m" : "\x1b[22m"; return;
        case ColourDepth::Sixteen:
            out += "\x1b[";
            // Colour 4 gives 31 and its bright form 12 gives 91.
            appendNumber(out, kSixteenColourForeground[colour & 0x0F]);
            out += 'm';
            return;
        case ColourDepth::TwoFiftySix:
            out += "\x1b[38;5;";
            appendNumber(out, nearest256_[colour & 0x0F]);
            out += 'm';
            return;
        case ColourDepth::TrueColour: {
            const Rgb& rgb = palette_[colour & 0x0F];
            out += "\x1b[38;2;";
            appendNumber(out, rgb.red);
            out += ';';
            appendNumber(out, rgb.green);
            out += ';';
            appendNumber(out, rgb.blue);
            out += 'm';
            return;
        }
    }
}

// Without colours only boldness counts: 9 and 14 look the same, 7 and 8 do not. At the other
// depths the numbers are compared, so two colours that share a nearest one still count as
// different, which costs only a spare sequence.
bool TerminalColours::sameForeground(std::uint8_t a, std::uint8_t b) const {
    if (depth_ == ColourDepth::None) return (a >= 8) == (b >= 8);
    return a == b;
}

}  // namespace molvekan

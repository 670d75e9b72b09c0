// A palette's colours as a terminal of each colour depth shows them: the exact colours in 24-bit
// colour, the nearest of the 240 fixed colours of a 256-colour terminal (its first 16 vary from
// one terminal to the next), the 16 standard colours, or none at all (NO_COLOR), where the bright
// colours 8 to 15 are bold and the others normal, so that the two stay apart.
// Escape sequences (CSI is ESC [):
//   CSI 0 ; 40 m, CSI 0 ; 48;2;0;0;0 m, CSI 0 ; 48;5;16 m, CSI 0 m   attributes off, on black (none: default)
//   CSI n m                30..37 and 90..97: foreground of the 16 standard colours
//   CSI 38;5;n m           foreground n of the 256
//   CSI 38;2;r;g;b m       foreground in 24-bit colour
//   CSI 1 m, CSI 22 m      bold, normal intensity (no colours)
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace molvekan {

enum class ColourDepth : std::uint8_t { None, Sixteen, TwoFiftySix, TrueColour };

// The index (16..255) of the 256-colour terminal's fixed colour nearest to `colour`.
std::uint8_t nearestOf256(const Rgb& colour);

// Whether the depth shows colours at all (the cursor's colour is one).
inline bool showsColours(ColourDepth depth) { return depth != ColourDepth::None; }

class TerminalColours {
public:
    TerminalColours(ColourDepth depth, const Palette& palette);

    // Attributes off and the background black (a terminal without colours keeps its own).
    void appendResetOnBlack(std::string& out) const;
    // The foreground for colour number `colour` (0..15).
    void appendForeground(std::string& out, std::uint8_t colour) const;
    // Whether the two colours look the same at this depth, so that the change needs no sequence.
    bool sameForeground(std::uint8_t a, std::uint8_t b) const;
    const Rgb& rgb(std::uint8_t colour) const { return palette_[colour & 0x0F]; }

private:
    ColourDepth depth_;
    const Palette& palette_;
    std::array<std::uint8_t, 16> nearest256_{};
};

}  // namespace molvekan

// The standard palette, colour by colour: every display shows the picture's colour numbers
// through it, so a changed entry changes every screen at once.
#include <gtest/gtest.h>

#include "platform/palette.h"

namespace molvekan::testing {
namespace {

struct Colour {
    int red;
    int green;
    int blue;
};

// clang-format off
constexpr Colour kExpected[16] = {
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light grey
    {0x55, 0x55, 0x55},  //  8 dark grey
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 bright white
};
// clang-format on

TEST(PaletteTest, EachOfTheSixteenColoursIsExactlyItsLevels) {
    ASSERT_EQ(kPalette.size(), 16u);
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        SCOPED_TRACE("colour " + std::to_string(i));
        EXPECT_EQ(kPalette[i].red, kExpected[i].red);
        EXPECT_EQ(kPalette[i].green, kExpected[i].green);
        EXPECT_EQ(kPalette[i].blue, kExpected[i].blue);
    }
}

}  // namespace
}  // namespace molvekan::testing

// The picture of the pixel displays: the surface with the input cursor XOR-ed into its cell.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/picture.h"
#include "tests/support/fake_platform.h"
#include "tests/support/param_name.h"

namespace molvekan::testing {
namespace {

struct CursorCase {
    const char* name;
    bool insertMode;
    int firstCursorLine;  // the cursor covers the cell's pixel lines from here to 15
};

class PictureTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(PictureTest, TheCursorGlyphIsXoredIntoItsCellOnlyThere) {
    Surface surface{};
    // A cell half in colour 2, and one pixel just outside it.
    const int x0 = 8 * (12 - 1), y0 = 16 * (5 - 1);
    for (int y = y0; y < y0 + 16; ++y) {
        for (int x = x0; x < x0 + 4; ++x) surface.at(x, y) = 2;
    }
    surface.at(x0 + 8, y0) = 9;
    const CursorOverlay cursor{true, 5, 12, GetParam().insertMode, 7};

    Surface picture{};
    composePicture(surface, cursor, testFont(), picture);

    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const bool inCell = x >= x0 && x < x0 + 8 && y >= y0 + GetParam().firstCursorLine && y < y0 + 16;
            const std::uint8_t expected = inCell ? static_cast<std::uint8_t>(surface.at(x, y) ^ 7) : surface.at(x, y);
            ASSERT_EQ(picture.at(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

// In the console font the full block fills the cell and the lower half block its pixel lines 7 to 15.
INSTANTIATE_TEST_SUITE_P(Modes, PictureTest,
                         ::testing::Values(CursorCase{"Overwrite", false, 0}, CursorCase{"Insert", true, 7}),
                         ParamName{});

TEST(PictureWithoutCursorTest, IsTheSurfaceUnchanged) {
    Surface surface{};
    surface.at(3, 4) = 14;
    Surface picture{};
    picture.at(100, 100) = 5;  // whatever the picture held before is replaced
    composePicture(surface, CursorOverlay{}, testFont(), picture);
    EXPECT_EQ(picture.pixels, surface.pixels);
}

TEST(TypedCharacterTest, OnlyCharactersFromByte32UpAreTyped) {
    EXPECT_EQ(typedCharacterToCp437(U'a'), 'a');
    EXPECT_EQ(typedCharacterToCp437(U'\u00E4'), 0x84);          // ä
    EXPECT_EQ(typedCharacterToCp437(U'\u2302'), 127);           // ⌂ is a character, not Backspace
    EXPECT_EQ(typedCharacterToCp437(U'\u00A7'), std::nullopt);  // § is byte 21
    EXPECT_EQ(typedCharacterToCp437(U'\u266A'), std::nullopt);  // ♪ is byte 13, Enter
    EXPECT_EQ(typedCharacterToCp437(U'\u263A'), std::nullopt);  // ☺ is byte 1
    EXPECT_EQ(typedCharacterToCp437(U'\u20AC'), std::nullopt);  // € is not in the code page
}

}  // namespace
}  // namespace molvekan::testing

// The picture scaled into the window: each screen pixel shows the picture pixel under its middle
// (the one before, where the middle lies on a border), the cells' screen pixels tile the picture's
// place, and a cell drawn again after a change gives exactly what drawing the whole changed
// picture gives, at whole, fractional and shrinking scales.
#include "platform/window/picture_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/support/param_name.h"

namespace molvekan {
namespace {

// Colour number i drawn as i, so that the screen pixels read as the picture's.
constexpr std::array<std::uint32_t, 16> kIndices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

Surface randomPicture(unsigned seed) {
    std::mt19937 random(seed);
    Surface picture;
    for (auto& pixel : picture.pixels) pixel = static_cast<std::uint8_t>(random() % 16);
    return picture;
}

// The whole place of the picture, drawn.
std::vector<std::uint32_t> drawnWhole(const PictureScaling& scaling, const Surface& picture) {
    const PicturePlacement& at = scaling.placement();
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(at.width * at.height));
    scaling.paint(picture, kIndices, PixelRect{at.x, at.y, at.width, at.height}, screen.data());
    return screen;
}

PixelRect cellPixels(int row, int column, int rows = 1, int columns = 1) {
    return PixelRect{(column - 1) * kCellWidth, (row - 1) * kCellHeight, columns * kCellWidth, rows * kCellHeight};
}

struct ScalingCase {
    const char* name;
    PicturePlacement placement;
};

class PictureScalingTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(PictureScalingTest, EachScreenPixelShowsThePicturePixelUnderItsMiddle) {
    const PicturePlacement& at = GetParam().placement;
    const PictureScaling scaling(at);
    EXPECT_EQ(scaling.onScreen(PixelRect{0, 0, kSurfaceWidth, kSurfaceHeight}),
              (PixelRect{at.x, at.y, at.width, at.height}));
    const Surface picture = randomPicture(1);
    const std::vector<std::uint32_t> screen = drawnWhole(scaling, picture);
    long wrong = 0;
    for (int y = 0; y < at.height; ++y) {
        // On the border between two picture pixels, the one above.
        const auto row = static_cast<int>(std::ceil((y + 0.5) * kSurfaceHeight / at.height)) - 1;
        for (int x = 0; x < at.width; ++x) {
            const auto column = static_cast<int>(std::ceil((x + 0.5) * kSurfaceWidth / at.width)) - 1;
            wrong += screen[static_cast<std::size_t>(y * at.width + x)] != picture.at(column, row);
        }
    }
    EXPECT_EQ(wrong, 0);
    if (at.width < kSurfaceWidth) return;
    // Enlarged: the middle of each picture pixel's screen pixels shows it (how the window tests
    // sample the window back).
    for (int y = 0; y < kSurfaceHeight; ++y) {
        const int sy = (2 * y + 1) * at.height / (2 * kSurfaceHeight);
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const int sx = (2 * x + 1) * at.width / (2 * kSurfaceWidth);
            wrong += screen[static_cast<std::size_t>(sy * at.width + sx)] != picture.at(x, y);
        }
    }
    EXPECT_EQ(wrong, 0) << "sampled back";
}

TEST_P(PictureScalingTest, TheCellsScreenPixelsTileThePicturesPlace) {
    const PicturePlacement& at = GetParam().placement;
    const PictureScaling scaling(at);
    std::vector<int> covered(static_cast<std::size_t>(at.width * at.height));
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const PixelRect area = scaling.onScreen(cellPixels(row, column));
            ASSERT_FALSE(area.empty()) << "row " << row << " column " << column;
            for (int y = area.y; y < area.y + area.height; ++y) {
                for (int x = area.x; x < area.x + area.width; ++x)
                    ++covered[static_cast<std::size_t>((y - at.y) * at.width + x - at.x)];
            }
        }
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), at.width * at.height) << "each pixel once";
}

TEST_P(PictureScalingTest, ACellDrawnAgainGivesWhatTheWholePictureGivesThere) {
    const PicturePlacement& at = GetParam().placement;
    const PictureScaling scaling(at);
    const Surface before = randomPicture(2);
    const Surface fresh = randomPicture(3);
    const std::vector<PixelRect> parts{cellPixels(1, 1), cellPixels(15, 40), cellPixels(30, 80),
                                       cellPixels(10, 5, 3, 5), cellPixels(23, 47, 1, 34)};
    Surface after = before;
    for (const PixelRect& part : parts) {
        for (int y = part.y; y < part.y + part.height; ++y) {
            for (int x = part.x; x < part.x + part.width; ++x) after.at(x, y) = fresh.at(x, y);
        }
    }
    std::vector<std::uint32_t> screen = drawnWhole(scaling, before);
    for (const PixelRect& part : parts) {
        const PixelRect area = scaling.onScreen(part);
        std::vector<std::uint32_t> drawn(static_cast<std::size_t>(area.width * area.height));
        scaling.paint(after, kIndices, area, drawn.data());
        for (int y = 0; y < area.height; ++y) {
            std::copy_n(drawn.begin() + y * area.width, area.width,
                        screen.begin() + (area.y - at.y + y) * at.width + (area.x - at.x));
        }
    }
    EXPECT_TRUE(screen == drawnWhole(scaling, after));
}

INSTANTIATE_TEST_SUITE_P(Places, PictureScalingTest,
                         ::testing::Values(ScalingCase{"Once", {0, 0, 640, 480}},
                                           ScalingCase{"TwiceCentred", {160, 120, 1280, 960}},
                                           ScalingCase{"ThreeTimes", {0, 0, 1920, 1440}},
                                           ScalingCase{"FractionalLaptop", {171, 0, 1024, 768}},
                                           ScalingCase{"FractionalPhone", {486, 0, 1560, 1170}},
                                           ScalingCase{"ShrunkToA600x400Screen", {34, 0, 532, 399}},
                                           ScalingCase{"ShrunkToHalf", {0, 0, 320, 240}},
                                           ScalingCase{"ShrunkBelowHalf", {28, 1, 264, 198}}),
                         testing::ParamName{});

}  // namespace
}  // namespace molvekan

// Where the picture stands in the window: the largest whole scale that fits, at least 1, and
// centred, for windows of the picture's size, larger, wider, taller and smaller ones.
#include "platform/window/picture_placement.h"

#include <gtest/gtest.h>

namespace molvekan {
namespace {

struct PlacementCase {
    int width;
    int height;
    int scale;
    int x;
    int y;
};

class PicturePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PicturePlacementTest, IsTheLargestWholeScaleCentred) {
    const PlacementCase& c = GetParam();
    const PicturePlacement placement = placePicture(c.width, c.height);
    EXPECT_EQ(placement.scale, c.scale);
    EXPECT_EQ(placement.x, c.x);
    EXPECT_EQ(placement.y, c.y);
    EXPECT_EQ(placement.width(), 640 * c.scale);
    EXPECT_EQ(placement.height(), 480 * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Windows, PicturePlacementTest,
                         ::testing::Values(PlacementCase{640, 480, 1, 0, 0},          // the picture's own size
                                           PlacementCase{1280, 960, 2, 0, 0},         // exactly twice
                                           PlacementCase{1279, 960, 1, 319, 240},     // a pixel short of twice
                                           PlacementCase{1500, 1100, 2, 110, 70},     // the window test's resize
                                           PlacementCase{3000, 1000, 2, 860, 20},     // wide: the height decides
                                           PlacementCase{700, 2000, 1, 30, 760},      // tall: the width decides
                                           PlacementCase{641, 481, 1, 0, 0},          // the odd pixel to the right
                                           PlacementCase{320, 200, 1, -160, -140}));  // smaller: its middle

TEST(FittingScaleTest, FitsTheUsableDesktopArea) {
    EXPECT_EQ(fittingScale(1920, 1050), 2);
    EXPECT_EQ(fittingScale(3840, 2100), 4);
    EXPECT_EQ(fittingScale(1366, 738), 1);
    EXPECT_EQ(fittingScale(0, 0), 1) << "at least 1";
}

}  // namespace
}  // namespace molvekan

// Where the picture stands in a window or in the page's room for it: whole screen pixels per
// picture pixel where they take at least three quarters of both the width and the height (always
// under the whole rule), otherwise the largest 4:3 picture that fits; centred.
#include "platform/picture_placement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace molvekan {
namespace {

// A space, the rule and the placement that must come of them; the text in space also names the
// case in the test output. A wholeScale of 0 stands for a fractional scale, as for 1600x1200,
// which is 2.5 screen pixels per picture pixel.
struct PlacementCase {
    const char* space;
    int width;
    int height;
    ScaleRule rule;
    PicturePlacement expected;
    int wholeScale;
};

class PicturePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PicturePlacementTest, IsWholeWhereItFillsMostOfTheSpaceElseFractionalCentred) {
    const PlacementCase& c = GetParam();
    const PicturePlacement placement = placePicture(c.width, c.height, c.rule);
    EXPECT_EQ(placement.x, c.expected.x);
    EXPECT_EQ(placement.y, c.expected.y);
    EXPECT_EQ(placement.width, c.expected.width);
    EXPECT_EQ(placement.height, c.expected.height);
    EXPECT_EQ(placement.wholeScale(), c.wholeScale);
    // Exact in whole numbers because a fitted size is a multiple of 4 by 3: 1170 wide holds 292
    // units of 4, which gives 1168x876, and the 2 pixels left over become margin.
    EXPECT_EQ(placement.width * 3, placement.height * 4) << "the picture's shape";
}

constexpr ScaleRule kFit = ScaleRule::Fit;
constexpr ScaleRule kWhole = ScaleRule::Whole;

// The 1707 and 1706 cases stand on either side of the three-quarters limit. Twice the picture is
// 1280 wide, and 1280 * 4 = 5120 falls short of 1707 * 3 = 5121 but not of 1706 * 3 = 5118, so one
// pixel of width turns 1600x1200 into 1280x960. An odd margin is halved downwards: 1707 - 1600 =
// 107 puts the picture at 53.
INSTANTIATE_TEST_SUITE_P(
    Spaces, PicturePlacementTest,
    ::testing::Values(PlacementCase{"the picture's own size", 640, 480, kFit, {0, 0, 640, 480}, 1},
                      PlacementCase{"exactly twice", 1280, 960, kFit, {0, 0, 1280, 960}, 2},
                      PlacementCase{"twice takes 80% each way", 1600, 1200, kFit, {160, 120, 1280, 960}, 2},
                      PlacementCase{"the window test's resize", 1500, 1100, kFit, {110, 70, 1280, 960}, 2},
                      PlacementCase{"a pixel short of 3/4 of the width", 1707, 1200, kFit, {53, 0, 1600, 1200}, 0},
                      PlacementCase{"3/4 of the width exactly", 1706, 1200, kFit, {213, 120, 1280, 960}, 2},
                      PlacementCase{"a laptop, maximised", 1366, 768, kFit, {171, 0, 1024, 768}, 0},
                      PlacementCase{"a laptop, whole rule", 1366, 768, kWhole, {363, 144, 640, 480}, 1},
                      PlacementCase{"full HD", 1920, 1080, kFit, {240, 0, 1440, 1080}, 0},
                      PlacementCase{"full HD, whole rule", 1920, 1080, kWhole, {320, 60, 1280, 960}, 2},
                      PlacementCase{"a phone upright", 1170, 2400, kFit, {1, 762, 1168, 876}, 0},
                      PlacementCase{"a phone upright, whole rule", 1170, 2400, kWhole, {265, 960, 640, 480}, 1},
                      PlacementCase{"a phone on its side", 2532, 1170, kFit, {486, 0, 1560, 1170}, 0},
                      PlacementCase{"the odd pixel to the right", 641, 481, kFit, {0, 0, 640, 480}, 1},
                      PlacementCase{"too small: fit", 320, 200, kFit, {28, 1, 264, 198}, 0},
                      PlacementCase{"too small: whole rule too", 320, 200, kWhole, {28, 1, 264, 198}, 0}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores here, and no name twice within a
        // suite, so two spaces that differ only in punctuation would clash. Keep the texts plain
        // ASCII: isalnum is not defined for a negative char.
        std::string name;
        for (const char* c = info.param.space; *c != '\0'; ++c) name += std::isalnum(*c) != 0 ? *c : '_';
        return name;
    });

struct OpeningCase {
    int width;  // the usable desktop area
    int height;
    PicturePlacement expected;
};

// No three-quarters limit applies here: 1366x738 opens at 640x480, less than half the width.
// 600x400 and 640x479 cannot hold the picture once, so it shrinks to 133 and 159 units of 4 by 3,
// 532x399 and 636x477.
TEST(OpeningPlacementTest, IsTheLargestWholeFactorThatFitsOrScaledDownOnASmallScreen) {
    for (const OpeningCase& c :
         {OpeningCase{1920, 1050, {320, 45, 1280, 960}}, OpeningCase{3840, 2100, {640, 90, 2560, 1920}},
          OpeningCase{1366, 738, {363, 129, 640, 480}}, OpeningCase{800, 480, {80, 0, 640, 480}},
          OpeningCase{600, 400, {34, 0, 532, 399}}, OpeningCase{640, 479, {2, 1, 636, 477}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PicturePlacement opening = openingPlacement(c.width, c.height);
        EXPECT_EQ(opening.x, c.expected.x);
        EXPECT_EQ(opening.y, c.expected.y);
        EXPECT_EQ(opening.width, c.expected.width);
        EXPECT_EQ(opening.height, c.expected.height);
        EXPECT_LE(opening.x + opening.width, c.width) << "on the screen";
        EXPECT_LE(opening.y + opening.height, c.height) << "on the screen";
    }
}

TEST(ScaleRuleTest, IsNamedFitOrWhole) {
    EXPECT_EQ(scaleRuleNamed("fit"), ScaleRule::Fit);
    EXPECT_EQ(scaleRuleNamed("whole"), ScaleRule::Whole);
    EXPECT_EQ(scaleRuleNamed("Whole"), std::nullopt);
    EXPECT_EQ(scaleRuleNamed(""), std::nullopt);
}

}  // namespace
}  // namespace molvekan

// Line drawing: the pixels a segment sets, the clipping of its end points with their rounding, the
// last point that lineTo continues from, the colour, the course sketch's four segments, and the
// refusal before the surface is showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/line_raster.h"
#include "tests/support/console_fixture.h"

namespace molvekan::testing {
namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// Colour 0 counts as not set, so a line drawn in colour 0 would go unseen here. The result is an
// ordered set, which makes a comparison independent of the order in which pixels were drawn.
PixelSet pixelsSetOn(const Surface& surface) {
    PixelSet pixels;
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            if (surface.at(x, y) != 0) pixels.insert({x, y});
        }
    }
    return pixels;
}

std::set<int> coloursOf(const Surface& surface, const PixelSet& pixels) {
    std::set<int> colours;
    for (const auto& [x, y] : pixels) colours.insert(surface.at(x, y));
    return colours;
}

// A pixel visited twice is kept only once in the set, so a test that wants to rule out repeats has
// to compare the set's size with pixelCount() as well.
PixelSet pixelsOf(Segment segment) {
    PixelSet pixels;
    forEachPixel(segment, [&](Point p) { pixels.insert({p.x, p.y}); });
    return pixels;
}

// The casts narrow to 16 bits without a check, so callers have to keep the coordinates within
// -32768 to 32767.
Segment segment(int x1, int y1, int x2, int y2) {
    return {{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)},
            {static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)}};
}

// ---------------------------------------------------------------------------------------------
// drawLine on the whole surface, pixel for pixel

struct DrawnCase {
    const char* what;
    int x1, y1, x2, y2;
    // The pixels follow a quarter-pixel rule: at step k along the longer side, the other
    // coordinate has moved by (4 * k * minor + 3 * major) / (4 * major), rounded down. For (0, 0)
    // to (8, 2) that is (8k + 24) / 32, which reaches 1 at k = 1 and 2 at k = 5. Steps are counted
    // from the left end, so swapping the end points of an unclipped segment gives the same pixels.
    PixelSet pixels;
};

// clang-format off
const std::vector<DrawnCase> kDrawnCases = {
    {"mostly horizontal, a quarter pixel early", 0, 0, 8, 2,
     {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}},
    {"the same, end points swapped", 8, 2, 0, 0,
     {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}},
    {"mostly vertical", 0, 0, 2, 8,
     {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}},
    {"mostly vertical, swapped", 2, 8, 0, 0,
     {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}}},
    {"rising to the right", 0, 8, 8, 6,
     {{0, 8}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 6}, {6, 6}, {7, 6}, {8, 6}}},
    {"45 degrees", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"45 degrees, swapped", 4, 4, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"vertical upwards", 7, 12, 7, 9, {{7, 9}, {7, 10}, {7, 11}, {7, 12}}},
    {"single pixel", 5, 5, 5, 5, {{5, 5}}},
    {"single pixel in the far corner", 639, 479, 639, 479, {{639, 479}}},
    {"horizontal, partly left of the surface", -10, 5, 10, 5,
     {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
    {"horizontal, partly left, swapped", 10, 5, -10, 5,
     {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
    // 24/7 rounds to 3: the pixels follow the clipped end point (0, 3), not the exact line,
    // which would pass through (0, 4).
    {"clipped end point, rounded", -6, 0, 1, 4, {{0, 3}, {1, 4}}},
    {"clipped end point, rounded, swapped", 1, 4, -6, 0, {{0, 3}, {1, 4}}},
    {"fully outside to the right", 700, 10, 800, 20, {}},
    {"fully above", 10, -1, 600, -30, {}},
    // An offset of exactly +1/2 or -1/2 rounds away from zero, added to the moved point's own y.
    {"clip offset of +1/2", -1, 0, 1, 1, {{0, 1}, {1, 1}}},
    {"clip offset of -1/2", -1, 1, 1, 0, {{0, 0}, {1, 0}}},
    // Both ends outside: the first is moved first, to (0, 0), and the second then onto it.
    // Moving the second first would put it at (-1, 0) and leave nothing.
    {"first end point moved first", -1, 0, 2, -1, {{0, 0}}},
    {"first end point moved first, swapped", 2, -1, -1, 0, {}},
    // Left and above: the left edge is tried first. Above first would give (0, 0) and (0, 1).
    {"left before above", -1, -1, 0, 1, {{0, 1}}},
    // Off the top-left corner: moved to (0, -6) by the left edge, then to (3, 0) by the top.
    {"two moves for one end point", -2, -10, 5, 5, {{3, 0}, {4, 1}, {4, 2}, {4, 3}, {5, 4}, {5, 5}}},
    {"off the bottom-right corner", 630, 470, 650, 490,
     {{630, 470}, {631, 471}, {632, 472}, {633, 473}, {634, 474},
      {635, 475}, {636, 476}, {637, 477}, {638, 478}, {639, 479}}},
};
// clang-format on

TEST(DrawLineTest, SetsExactlyThePixelsOfTheClippedSegmentAndEndsAtTheGivenPoint) {
    for (const DrawnCase& c : kDrawnCases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own platform and console, so that no pixel, colour or last point is
        // carried over from the case before.
        FakePlatform platform;
        Console console(platform);
        // Needed before any drawing, as drawLine ends the run while the surface is not showing.
        console.setGraphicsMode();
        console.drawLine(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                         static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2));
        const PixelSet drawn = pixelsSetOn(console.surface());
        EXPECT_EQ(drawn, c.pixels);
        // Cases that lie fully outside set no pixel and therefore have no colour to compare. The
        // 15 is the colour in force when setColor has not been called.
        if (!drawn.empty()) {
            EXPECT_EQ(coloursOf(console.surface(), drawn), std::set<int>{15});
        }
        // The last point is the second end as passed in, even when it was clipped or when nothing
        // was drawn at all.
        EXPECT_EQ(console.lines().last, (Point{static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2)}));
    }
}

// 16-bit extremes: the products of the clip offsets need 64 bits, and they come out exact.
TEST(DrawLineTest, SegmentsAcrossTheWholeCoordinateRangeAreClippedExactly) {
    FakePlatform platform;
    Console console(platform);
    console.setGraphicsMode();
    console.drawLine(-32768, -32768, 32767, 32767);
    PixelSet diagonal;
    // The diagonal enters the surface at (0, 0) and leaves it through the bottom edge at (479,
    // 479), so the height and not the width limits it.
    for (int i = 0; i <= 479; ++i) diagonal.insert({i, i});
    EXPECT_EQ(pixelsSetOn(console.surface()), diagonal);
    EXPECT_EQ(console.lines().last, (Point{32767, 32767}));

    // Without clearing, the diagonal's pixels would still be on the surface and be compared as
    // part of the second line.
    console.clearScreen();
    console.drawLine(32767, 479, -32768, 479);
    PixelSet bottomRow;
    for (int x = 0; x <= 639; ++x) bottomRow.insert({x, 479});
    EXPECT_EQ(pixelsSetOn(console.surface()), bottomRow);
}

// ---------------------------------------------------------------------------------------------
// The course sketch

PixelSet sketchPixels() {
    PixelSet pixels;
    for (int y = 50; y <= 400; ++y) pixels.insert({200, y});
    for (int y = 150; y <= 300; ++y) pixels.insert({50, y});
    for (int k = 0; k <= 150; ++k) {
        // With 150 across and 100 up or down, the quarter-pixel rule gives (4 * k * 100 + 3 * 150)
        // / (4 * 150). For k = 1 that is 850 / 600, so 1 and the pixel (51, 149); k = 2 and k = 3
        // both give 2. Here k counts from x = 50, since both slanted segments have their left end
        // there, whichever way they are drawn.
        pixels.insert({50 + k, 150 - (400 * k + 450) / 600});
        pixels.insert({50 + k, 300 + (400 * k + 450) / 600});
    }
    return pixels;
}

TEST(DrawLineTest, TheCourseSketchSetsItsFourSegmentsPixelForPixel) {
    FakePlatform platform;
    Console console(platform);
    console.setGraphicsMode();
    console.setColor(1);
    // Only the first segment names both ends. Each lineTo starts from the last point the call
    // before it left, (200, 50) first, so the order of these four calls makes the figure, and the
    // last one closes it at (200, 400).
    console.drawLine(200, 400, 200, 50);
    console.lineTo(50, 150);
    console.lineTo(50, 300);
    console.lineTo(200, 400);

    const PixelSet drawn = pixelsSetOn(console.surface());
    EXPECT_EQ(drawn, sketchPixels());
    EXPECT_EQ(drawn.size(), 351u + 151u + 151u + 151u - 4u);  // the four corners are shared
    EXPECT_EQ(coloursOf(console.surface(), drawn), std::set<int>{1});
    EXPECT_EQ(console.lines().last, (Point{200, 400}));
    // These pixels are written out by hand, so that an error in the formula of sketchPixels cannot
    // hide the same error in the raster.
    for (const Pixel& listed : {Pixel{50, 150}, Pixel{51, 149}, Pixel{52, 148}, Pixel{53, 148}, Pixel{54, 147},
                                Pixel{198, 51}, Pixel{199, 50}, Pixel{50, 300}, Pixel{51, 301}, Pixel{52, 302},
                                Pixel{53, 302}, Pixel{54, 303}, Pixel{198, 399}, Pixel{199, 400}}) {
        EXPECT_TRUE(drawn.count(listed)) << listed.first << "," << listed.second;
    }
}

TEST(LineRasterTest, TheSketchSegmentsHaveTheirPixelCounts) {
    // The count is the longer side plus one, because both end points are included: 400 - 50 + 1 =
    // 351.
    EXPECT_EQ(LineRaster(segment(200, 400, 200, 50)).pixelCount(), 351);
    EXPECT_EQ(LineRaster(segment(200, 50, 50, 150)).pixelCount(), 151);
    EXPECT_EQ(LineRaster(segment(50, 150, 50, 300)).pixelCount(), 151);
    EXPECT_EQ(LineRaster(segment(50, 300, 200, 400)).pixelCount(), 151);
}

// ---------------------------------------------------------------------------------------------
// The last point, the colour, and lines among text

using LinesTest = ConsoleTest;

TEST_F(LinesTest, TheFirstLineToStartsAtTheCentre) {
    console.lineTo(324, 240);
    // The start point itself belongs to the line, which makes five pixels for a distance of four.
    EXPECT_EQ(pixelsSetOn(console.surface()), (PixelSet{{320, 240}, {321, 240}, {322, 240}, {323, 240}, {324, 240}}));
}

TEST_F(LinesTest, LineToAfterClearScreenStartsAtTheCentre) {
    console.drawLine(0, 0, 3, 3);
    console.clearScreen();
    EXPECT_EQ(console.lines().last, (Point{320, 240}));
    console.lineTo(100, 100);

    // From (100, 100), 220 across and 140 down.
    PixelSet expected;
    // The left end is now (100, 100), so k counts from the point that lineTo was given and not
    // from the centre. At k = 220 the formula gives 123860 / 880, rounded down to 140, and so ends
    // exactly at (320, 240).
    for (int k = 0; k <= 220; ++k) expected.insert({100 + k, 100 + (4 * k * 140 + 3 * 220) / (4 * 220)});
    EXPECT_EQ(pixelsSetOn(console.surface()), expected);
    EXPECT_EQ(console.lines().last, (Point{100, 100}));
}

TEST_F(LinesTest, ALaterSetGraphicsModeKeepsTheLastPointAndThePicture) {
    console.drawLine(0, 0, 0, 4);
    console.setGraphicsMode();
    EXPECT_EQ(console.lines().last, (Point{0, 4}));
    console.lineTo(2, 4);
    EXPECT_EQ(pixelsSetOn(console.surface()), (PixelSet{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}}));
}

// lineTo continues from (-10, 3) as passed: from there the clipped start is (0, 6); from the
// clipped end (0, 3) it would be a 45-degree line.
TEST_F(LinesTest, LineToContinuesFromTheUnclippedEnd) {
    console.drawLine(3, 3, -10, 3);
    // The step from x = -10 to 0 is 10 of 15 across, so y moves by 10 * 5 / 15 = 3.33, rounded to
    // 3, from 3 to 6. The remaining pixels are those of a segment from (0, 6) to (5, 8).
    console.lineTo(5, 8);
    EXPECT_EQ(pixelsSetOn(console.surface()),
              (PixelSet{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 6}, {1, 7}, {2, 7}, {3, 7}, {4, 8}, {5, 8}}));
}

TEST_F(LinesTest, ALineTakesTheColourSetWhenItIsDrawnAndReplacesOlderPixels) {
    console.setColor(1);
    console.drawLine(0, 10, 20, 10);
    console.setColor(2);
    console.drawLine(10, 0, 10, 20);
    // Set after both lines are drawn, to show that a change of colour does not reach pixels
    // already on the surface.
    console.setColor(4);
    EXPECT_EQ(console.surface().at(0, 10), 1);
    EXPECT_EQ(console.surface().at(20, 10), 1);
    EXPECT_EQ(console.surface().at(10, 0), 2);
    EXPECT_EQ(console.surface().at(10, 10), 2);  // replaced, not 1 | 2
}

TEST_F(LinesTest, ALineOverTextReplacesOnlyThePixelsItCrosses) {
    console.setColor(15);
    console.writeText("##");
    // A copy and not a reference: the line drawn next changes the console's surface, and the
    // comparison needs the pixels as they were before it.
    const Surface before = console.surface();
    console.setColor(4);
    console.drawLine(0, 5, 15, 5);

    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < 2 * kCellWidth; ++x) {
            const std::uint8_t expected = y == 5 ? 4 : before.at(x, y);
            EXPECT_EQ(console.surface().at(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(LinesTest, TextOverALineReplacesWholeCells) {
    console.setColor(2);
    console.drawLine(0, 5, 23, 5);
    console.drawLine(4, 0, 4, 15);
    console.locate(1, 1);
    console.setColor(15);
    // Even a blank has to write its full cell. It wipes the parts of both lines that cross the
    // first cell, the vertical one at x = 4 included.
    console.putChar(' ');
    console.putChar('7');
    EXPECT_EQ(setPixels(console.surface(), 1, 1), 0);
    EXPECT_EQ(cells(1, 2, 2), "7");
    EXPECT_EQ(colour(1, 2), 'F');
    for (int x = 16; x <= 23; ++x) EXPECT_EQ(console.surface().at(x, 5), 2) << x;  // the third cell keeps its part
}

TEST_F(LinesTest, DrawnLinesMoveWithTheScroll) {
    console.drawLine(0, 16, 9, 16);
    console.drawLine(0, 470, 9, 470);  // row 30 stays
    console.locate(29, 1);
    // A line end on row 29 scrolls rows 1 to 29 up by one cell of 16 pixels, so y = 16 becomes 0.
    // The line at y = 470 lies in row 30, which starts at y = 464, and keeps its place.
    console.newLine();
    PixelSet expected;
    for (int x = 0; x <= 9; ++x) {
        expected.insert({x, 0});
        expected.insert({x, 470});
    }
    EXPECT_EQ(pixelsSetOn(console.surface()), expected);
}

// ---------------------------------------------------------------------------------------------
// Before the surface is showing

TEST(DrawLineTest, BeforeSetGraphicsModeNothingIsDrawnAndTheRunEnds) {
    const std::vector<std::pair<const char*, std::function<void(Console&)>>> calls = {
        {"drawLine", [](Console& c) { c.drawLine(0, 0, 10, 10); }},
        {"lineTo", [](Console& c) { c.lineTo(10, 10); }},
    };
    for (const auto& entry : calls) {
        SCOPED_TRACE(entry.first);
        FakePlatform platform;
        Console console(platform);
        EXPECT_EQ(exitStatusOf([&] { entry.second(console); }), 5);
        // Position 0 means that the output begins with this message. The address after it is left
        // out of the comparison.
        EXPECT_EQ(platform.standardOutput.find("\nIllegal function call in module MOLVEKAN at address "), 0u);
        EXPECT_TRUE(pixelsSetOn(console.surface()).empty());
        // The refused call must not switch to graphics by itself, and the surface can still be
        // read and has to be blank.
        EXPECT_EQ(platform.graphicsEntered, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Clipping against other areas

struct ClipCase {
    const char* what;
    Segment in;
    ClipArea area;
    // Empty when no part of the segment is left inside the area, which is a different result from
    // a single pixel, where both ends are equal.
    std::optional<Segment> out;
};

// The bounds are left, top, right and bottom, and all four are inclusive, so a point with y = 9 is
// still inside.
constexpr ClipArea kSmall{0, 0, 9, 9};
constexpr ClipArea kOffset{10, 20, 29, 39};

// Each offset is rounded to a whole pixel before it is added. For (5, 5) to (15, 8) the second end
// moves back 6 of 10 across, which is 6 * 3 / 10 = 1.8 in y, rounded to 2, and lands on (9, 6). In
// the case that passes below the corner, the offset at the left edge is 5 * 15 / 10 = 7.5, rounded
// to 8.
const std::vector<ClipCase> kClipCases = {
    {"inside, unchanged", segment(1, 2, 8, 9), kSmall, segment(1, 2, 8, 9)},
    {"second end right, offset -1.8", segment(5, 5, 15, 8), kSmall, segment(5, 5, 9, 6)},
    {"second end below, offset -1.8", segment(5, 5, 8, 15), kSmall, segment(5, 5, 6, 9)},
    {"first end above, offset +1.5", segment(2, -3, 6, 5), kSmall, segment(4, 0, 6, 5)},
    {"through both side edges", segment(-5, 2, 15, 6), kSmall, segment(0, 3, 9, 5)},
    {"through both, the other way round", segment(15, 6, -5, 2), kSmall, segment(9, 5, 0, 3)},
    {"edges of an area away from the origin", segment(0, 25, 20, 35), kOffset, segment(10, 30, 20, 35)},
    {"right and bottom edges of that area", segment(20, 30, 40, 50), kOffset, segment(20, 30, 29, 39)},
    // Moved to (0, 13) by the left edge, the point is then below like the other end.
    {"passes below the corner", segment(-5, 5, 5, 20), kSmall, std::nullopt},
    {"passes above the corner", segment(-5, 3, 3, -5), kSmall, std::nullopt},
    {"both ends right", segment(10, 0, 12, 9), kSmall, std::nullopt},
    {"whole 16-bit diagonal", segment(-32768, -32768, 32767, 32767), kSmall, segment(0, 0, 9, 9)},
    // 9 * 20000 does not fit 16 bits; 180000 / 40000 = 4.5 rounds to 5, then -3.87 to -4.
    {"end points 40000 apart", segment(-20000, 0, 20000, 9), ClipArea{}, segment(0, 5, 639, 5)},
};

TEST(ClipSegmentTest, MovesFlaggedEndsOntoTheEdgesWithRoundedOffsets) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clipSegment(c.in, c.area), c.out);
    }
}

// ---------------------------------------------------------------------------------------------
// The closed form against the stepwise decision rule

// Decision value 4·minor - major; a negative value steps along the major axis only.
PixelSet stepwisePixels(int x1, int y1, int x2, int y2) {
    // Walking from left to right makes the result the same for swapped ends. A vertical segment is
    // not swapped, but the sign s then walks it the other way over the same pixels.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int a = std::abs(y2 - y1);
    const int s = y2 < y1 ? -1 : 1;
    // At exactly 45 degrees this is false and y counts as the major axis. That does no harm, since
    // the decision value then starts at 3 * major and never changes, so every step moves both
    // coordinates.
    const bool xMajor = a < dx;
    const int major = std::max(dx, a);
    const int minor = std::min(dx, a);
    PixelSet pixels;
    int x = x1;
    int y = y1;
    int decision = 4 * minor - major;
    for (int i = 0; i <= major; ++i) {
        // The pixel is taken before the step, so the step computed after the last pixel is never
        // used. With equal end points the loop runs once and gives that single pixel.
        pixels.insert({x, y});
        const bool both = decision >= 0;
        if (xMajor || both) ++x;
        if (!xMajor || both) y += s;
        // For 8 across and 2 down the value starts at 0 and steps both ways at once, falls to -24,
        // and then climbs by 8 per step until it is 0 again at x = 4. So y changes on the steps to
        // x = 1 and x = 5.
        decision += both ? 4 * (minor - major) : 4 * minor;
    }
    return pixels;
}

TEST(LineRasterTest, AgreesWithTheStepwiseRuleOnEverySmallSegment) {
    for (int x = -12; x <= 12; ++x) {
        for (int y = -12; y <= 12; ++y) {
            // The fixed start with every offset from -12 to 12 gives 625 segments, covering all
            // directions and the zero length. Many of them reach negative coordinates, which works
            // because the raster does no clipping of its own.
            const Segment s = segment(3, -2, 3 + x, -2 + y);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const LineRaster raster(s);
            EXPECT_EQ(raster.pixelCount(), std::max(std::abs(x), std::abs(y)) + 1);
            const PixelSet pixels = pixelsOf(s);
            EXPECT_EQ(pixels.size(), static_cast<std::size_t>(raster.pixelCount()));  // each pixel once
            EXPECT_EQ(pixels, stepwisePixels(3, -2, 3 + x, -2 + y));
            EXPECT_EQ(pixels, pixelsOf(Segment{s.to, s.from}));
        }
    }
}

// The minor coordinate steps at k = 16384, where 4k + 3·65535 first reaches 4·65535.
TEST(LineRasterTest, TheLongestSegmentKeepsTheQuarterPixelRule) {
    const LineRaster raster(segment(-32768, 0, 32767, 1));
    // Stops the test on a wrong count, because the indices used below rely on it. The count is
    // 65535 + 1 and so no longer fits in 16 bits.
    ASSERT_EQ(raster.pixelCount(), 65536);
    EXPECT_EQ(raster.pixel(0), (Point{-32768, 0}));
    // The last pixel before the step: 4 * 16383 + 196605 is 262137, three short of the 262140 that
    // is needed.
    EXPECT_EQ(raster.pixel(16383), (Point{-16385, 0}));
    EXPECT_EQ(raster.pixel(16384), (Point{-16384, 1}));
    EXPECT_EQ(raster.pixel(65535), (Point{32767, 1}));
}

}  // namespace
}  // namespace molvekan::testing

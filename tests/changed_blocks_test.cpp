// The changed cells as rectangles: rows whose runs cover the same columns make one; every changed
// cell lies in exactly one rectangle; and the picture composed from the rectangles alone equals
// the whole picture composed anew, the input cursor included.
#include "platform/changed_blocks.h"

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "tests/support/fake_platform.h"

namespace molvekan::testing {
namespace {

TEST(ChangedBlocksTest, NeighbouringRowsWithTheSameColumnsAreOneBlock) {
    ChangedCells cells;
    cells.add(23, 46, 46);  // a typed key
    cells.add(23, 47, 47);  // the cursor's next cell
    cells.addRows(1, 2);    // whole rows
    cells.add(4, 1, 80);    // a whole row apart from them
    cells.add(5, 10, 12);
    cells.add(6, 10, 12);
    cells.add(7, 10, 13);  // one column more: a block of its own
    const std::vector<CellBlock> expected{
        {1, 2, 1, 80}, {4, 4, 1, 80}, {5, 6, 10, 12}, {7, 7, 10, 13}, {23, 23, 46, 47}};
    EXPECT_EQ(changedBlocks(cells), expected);
    EXPECT_TRUE(changedBlocks(ChangedCells{}).empty());
    EXPECT_EQ(changedBlocks(ChangedCells::all()), (std::vector<CellBlock>{{1, 30, 1, 80}}));
    const CellBlock block{5, 6, 10, 12};
    EXPECT_EQ(block.x(), 72);
    EXPECT_EQ(block.y(), 64);
    EXPECT_EQ(block.width(), 24);
    EXPECT_EQ(block.height(), 32);
}

// A picture kept up to date from the blocks of each change, the old and the new cursor cell added,
// is the picture composed whole.
TEST(ChangedBlocksTest, ThePictureComposedFromTheBlocksIsTheWholePicture) {
    Surface surface{};
    Surface kept{};
    composePicture(surface, CursorOverlay{}, testFont(), kept);
    CursorOverlay shownCursor{};
    const struct {
        int row;
        int column;
        std::uint8_t colour;
        CursorOverlay cursor;
    } steps[] = {
        {23, 46, 1, {true, 23, 47, false, 1}},
        {23, 47, 1, {true, 23, 48, true, 1}},
        {30, 80, 14, {true, 30, 1, false, 14}},
        {1, 1, 15, {}},
    };
    for (const auto& step : steps) {
        for (int y = 0; y < kCellHeight; ++y)
            surface.at((step.column - 1) * kCellWidth + 2, (step.row - 1) * kCellHeight + y) = step.colour;
        ChangedCells cells;
        cells.add(step.row, step.column, step.column);
        for (const CursorOverlay& at : {shownCursor, step.cursor}) {
            if (at.shown) cells.add(at.row, at.column, at.column);
        }
        composeBlocks(surface, step.cursor, testFont(), changedBlocks(cells), kept);
        shownCursor = step.cursor;
        Surface whole{};
        composePicture(surface, step.cursor, testFont(), whole);
        EXPECT_EQ(kept.pixels, whole.pixels) << "after the cell at " << step.row << "," << step.column;
    }
}

}  // namespace
}  // namespace molvekan::testing

/*
 * Recognises the cells of a pixel surface by the test font and gives them back as text, colour
 * digits or pixel counts; rows and columns count from 1.
 */
#include "tests/support/screen_reader.h"

#include "platform/cell_recognition.h"
#include "platform/snapshot_text.h"
#include "platform/utf8.h"
#include "tests/support/fake_platform.h"

namespace molvekan::testing {
namespace {

// Built at the first call and shared by the later ones, so that reading a row does not build a
// recognizer for each cell.
const CellRecognizer& recognizer() {
    static const CellRecognizer instance(testFont());
    return instance;
}

}  // namespace

std::string cellsText(const Surface& surface, int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        const CellView cell = recognizer().recognize(surface, row, column);
        // A blank is written as a space, so the text keeps one character for each column.
        appendUtf8(text, cell.kind == CellView::Kind::Blank ? U' ' : cell.character);
    }
    return text;
}

std::string rowText(const Surface& surface, int row) { return cellsText(surface, row, 1, kTextColumns); }

char cellColour(const Surface& surface, int row, int column) {
    return colourDigit(recognizer().recognize(surface, row, column));
}

int setPixels(const Surface& surface, int row, int column) {
    int count = 0;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            // Cells count from 1 but pixels from 0: the cell at row 2, column 3 starts at x = 2 *
            // kCellWidth, y = kCellHeight.
            count += surface.at((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) != 0;
        }
    }
    return count;
}

}  // namespace molvekan::testing

/*
 * Reads a surface back cell by cell and builds the text of a snapshot in one pass: each recognised
 * cell adds one character to both strings, so a place in the colour rows describes the same place
 * in the character rows.
 */
#include "platform/snapshot_text.h"

#include "platform/utf8.h"

namespace molvekan {

char colourDigit(const CellView& cell) {
    if (cell.kind == CellView::Kind::Blank) return '.';
    // The colour must be 0..15, since it indexes the literal directly: 10 gives A.
    return "0123456789ABCDEF"[cell.colour];
}

std::string snapshotText(const Surface& surface, const CellRecognizer& recognizer) {
    std::string characters;
    std::string colours;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const CellView cell = recognizer.recognize(surface, row, column);
            appendUtf8(characters, cell.kind == CellView::Kind::Blank ? U' ' : cell.character);
            colours += colourDigit(cell);
        }
        characters += '\n';
        colours += '\n';
    }
    return characters + colours;
}

}  // namespace molvekan

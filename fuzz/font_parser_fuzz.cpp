// Arbitrary bytes as a PSF font: the parser never crashes or reads out of bounds, it refuses with
// FontError or gives a font, and the cell recognition built from that font reads each glyph drawn
// in one colour back as that glyph (the lowest byte from 32 up that has its pattern, else the
// lowest below 32), in that colour, and a blank glyph as a blank cell. Besides the raw bytes, the
// input is tried behind a well-formed PSF1 and PSF2 header, so that the deep paths are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "platform/cell_recognition.h"
#include "platform/cp437.h"
#include "platform/font.h"

namespace {

using molvekan::CellView;
using molvekan::Font;
using molvekan::Glyph;
using molvekan::Surface;

using molvekan::fuzzing::require;

bool isBlank(const Glyph& glyph) {
    for (const std::uint8_t row : glyph) {
        if (row != 0) return false;
    }
    return true;
}

int rowOf(int byte) { return (byte - 1) / molvekan::kTextColumns + 1; }
int columnOf(int byte) { return (byte - 1) % molvekan::kTextColumns + 1; }
std::uint8_t colourOf(int byte) { return static_cast<std::uint8_t>(byte % 15 + 1); }

// The cell of the byte, every pixel of it: the glyph's in the byte's colour, the others 0.
void draw(Surface& surface, const Glyph& glyph, int byte) {
    const int x0 = (columnOf(byte) - 1) * molvekan::kCellWidth;
    const int y0 = (rowOf(byte) - 1) * molvekan::kCellHeight;
    for (int y = 0; y < molvekan::kCellHeight; ++y) {
        for (int x = 0; x < molvekan::kCellWidth; ++x) {
            const bool set = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            surface.at(x0 + x, y0 + y) = set ? colourOf(byte) : 0;
        }
    }
}

// The byte each glyph pattern is read as, by the rule of the text snapshot: the lowest byte from
// 32 up that has the pattern, else the lowest below 32.
std::map<Glyph, int> bytesReadFor(const Font& font) {
    std::map<Glyph, int> fromSpace;
    std::map<Glyph, int> belowSpace;
    for (int byte = 255; byte >= 1; --byte) {
        (byte >= 32 ? fromSpace : belowSpace)[font.glyphs[static_cast<std::size_t>(byte)]] = byte;
    }
    for (const auto& [pattern, byte] : belowSpace) fromSpace.emplace(pattern, byte);
    return fromSpace;
}

void checkRecognition(const Font& font) {
    const molvekan::CellRecognizer recognizer(font);
    const std::map<Glyph, int> expected = bytesReadFor(font);
    // One surface for every input; the 255 cells drawn are redrawn whole each time.
    static const auto surface = std::make_unique<Surface>();
    for (int byte = 1; byte < 256; ++byte) draw(*surface, font.glyphs[static_cast<std::size_t>(byte)], byte);
    for (int byte = 1; byte < 256; ++byte) {
        const CellView cell = recognizer.recognize(*surface, rowOf(byte), columnOf(byte));
        if (isBlank(font.glyphs[static_cast<std::size_t>(byte)])) {
            require(cell == CellView{});
            continue;
        }
        require(cell.kind == CellView::Kind::Character && cell.colour == colourOf(byte));
        const auto read = molvekan::unicodeToCp437(cell.character);
        require(read.has_value() && *read == expected.at(font.glyphs[static_cast<std::size_t>(byte)]));
    }
}

using Bytes = std::vector<std::uint8_t>;

void appendLe32(Bytes& d, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The input behind a well-formed PSF2 header, so that glyph placement by the Unicode table and
// the recognition are reached without first guessing a header: the first byte gives the flags,
// the next one the number of glyphs.
Bytes behindPsf2Header(const std::uint8_t* data, std::size_t size) {
    Bytes d;
    const std::uint32_t flags = size > 0 ? data[0] & 1u : 1u;
    const std::uint32_t glyphs = size > 1 ? 1u + data[1] : 1u;
    for (const std::uint32_t v : {0x864AB572u, 0u, 32u, flags, glyphs, 16u, 16u, 8u}) appendLe32(d, v);
    if (size > 2) d.insert(d.end(), data + 2, data + size);
    return d;
}

// A PSF1 header and 256 glyphs cut from the input over and over, then the input as the table.
Bytes behindPsf1Header(const std::uint8_t* data, std::size_t size) {
    Bytes d{0x36, 0x04, static_cast<std::uint8_t>(size > 0 ? data[0] & 0x07 : 0x02), 16};
    for (std::size_t i = 0; i < 256 * 16; ++i) d.push_back(size > 0 ? data[i % size] : 0);
    d.insert(d.end(), data, data + size);
    return d;
}

void parseAndRecognise(const Bytes& bytes) {
    Font font;
    try {
        font = molvekan::parsePsfFont(bytes);
    } catch (const molvekan::FontError&) {
        return;
    }
    checkRecognition(font);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    parseAndRecognise(Bytes(data, data + size));
    parseAndRecognise(behindPsf2Header(data, size));
    parseAndRecognise(behindPsf1Header(data, size));
    return 0;
}

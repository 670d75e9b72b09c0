// PSF fonts made up for tests, well-formed or broken on purpose: the header's fields are given one
// by one, the glyphs are patterns that tell them apart, and files are written plain or gzipped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/font.h"

namespace molvekan::testing {

// A glyph whose row r is seed + r.
Glyph patternOf(std::uint8_t seed);

struct Psf2Header {
    std::uint32_t headerSize = 32;
    std::uint32_t flags = 1;  // 1: a Unicode table follows the glyphs
    std::uint32_t glyphCount = 0;
    std::uint32_t bytesPerGlyph = 16;
    std::uint32_t height = 16;
    std::uint32_t width = 8;
};

// The 32 bytes of the header with the fields as given, then the glyphs, then the table.
std::vector<std::uint8_t> psf2Font(const Psf2Header& header, const std::vector<Glyph>& glyphs,
                                   const std::vector<std::uint8_t>& table);

// Complete fonts of 256 glyphs in reversed order, glyph g the pattern 255 - g, each named in the
// Unicode table by the code page 437 character of byte 255 - g: byte b is drawn with patternOf(b).
std::vector<std::uint8_t> reversedPsf1();
std::vector<std::uint8_t> reversedPsf2();

void writeGzipFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data);

}  // namespace molvekan::testing

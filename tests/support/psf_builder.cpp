/*
 * Builds PSF fonts in memory and writes data gzipped. The header fields are not checked against
 * the glyphs or the table, so a test makes a broken font by giving fields that do not fit. The
 * reversed fonts hold their glyphs against the byte order, so a loader that ignores the Unicode
 * table draws the wrong patterns.
 */
#include "tests/support/psf_builder.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace molvekan::testing {
namespace {

void appendLe32(std::vector<std::uint8_t>& d, std::uint32_t v) {
    // Lowest byte first on any machine: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

Glyph patternOf(std::uint8_t seed) {
    Glyph g{};
    // The sum wraps at 256: seed 250 gives 250 to 255 in rows 0 to 5, then 0 to 9.
    for (std::size_t r = 0; r < 16; ++r) g[r] = static_cast<std::uint8_t>(seed + r);
    return g;
}

std::vector<std::uint8_t> psf2Font(const Psf2Header& h, const std::vector<Glyph>& glyphs,
                                   const std::vector<std::uint8_t>& table) {
    std::vector<std::uint8_t> d;
    // Eight values of four bytes make the 32 bytes, whatever headerSize says.
    for (const std::uint32_t v :
         {0x864AB572u, 0u, h.headerSize, h.flags, h.glyphCount, h.bytesPerGlyph, h.height, h.width}) {
        appendLe32(d, v);
    }
    for (const Glyph& g : glyphs) d.insert(d.end(), g.begin(), g.end());
    d.insert(d.end(), table.begin(), table.end());
    return d;
}

std::vector<std::uint8_t> reversedPsf1() {
    std::vector<std::uint8_t> d{0x36, 0x04, 0x02, 16};
    for (int g = 0; g < 256; ++g) {
        const Glyph p = patternOf(static_cast<std::uint8_t>(255 - g));
        d.insert(d.end(), p.begin(), p.end());
    }
    for (int g = 0; g < 256; ++g) {
        const char32_t cp = kCp437ToUnicode[static_cast<std::size_t>(255 - g)];
        // One 16-bit character, low byte first, then the FF FF that ends the glyph's list. Glyph
        // 190 stands for byte 65, the letter A, and gets 41 00 FF FF.
        d.insert(d.end(), {static_cast<std::uint8_t>(cp & 0xFF), static_cast<std::uint8_t>(cp >> 8), 0xFF, 0xFF});
    }
    return d;
}

std::vector<std::uint8_t> reversedPsf2() {
    std::vector<Glyph> glyphs;
    std::string table;
    for (int g = 0; g < 256; ++g) {
        glyphs.push_back(patternOf(static_cast<std::uint8_t>(255 - g)));
        appendUtf8(table, kCp437ToUnicode[static_cast<std::size_t>(255 - g)]);
        // FF never occurs in UTF-8, so it can end each glyph's entry.
        table += '\xFF';
    }
    return psf2Font({.glyphCount = 256}, glyphs, std::vector<std::uint8_t>(table.begin(), table.end()));
}

void writeGzipFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data) {
    gzFile out = gzopen(path.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + path.string());
    // gzwrite returns 0 on an error but also for zero bytes, so empty data skips the call.
    const bool written = data.empty() || gzwrite(out, data.data(), static_cast<unsigned>(data.size())) > 0;
    // gzclose comes first in the condition, so the file is closed even after a failed write; it
    // also reports errors from writing out what was still buffered.
    if (gzclose(out) != Z_OK || !written) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace molvekan::testing

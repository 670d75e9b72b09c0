#include "tests/support/psf_builder.h"

#include <zlib.h>

#include <stdexcept>

namespace molvekan::testing {
namespace {

void appendLe32(std::vector<std::uint8_t>& d, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

Glyph patternOf(std::uint8_t seed) {
    Glyph g{};
    for (std::size_t r = 0; r < 16; ++r) g[r] = static_cast<std::uint8_t>(seed + r);
    return g;
}

std::vector<std::uint8_t> psf2Font(const Psf2Header& h, const std::vector<Glyph>& glyphs,
                                   const std::vector<std::uint8_t>& table) {
    std::vector<std::uint8_t> d;
    for (const std::uint32_t v :
         {0x864AB572u, 0u, h.headerSize, h.flags, h.glyphCount, h.bytesPerGlyph, h.height, h.width}) {
        appendLe32(d, v);
    }
    for (const Glyph& g : glyphs) d.insert(d.end(), g.begin(), g.end());
    d.insert(d.end(), table.begin(), table.end());
    return d;
}

void writeGzipFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data) {
    gzFile out = gzopen(path.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + path.string());
    const bool written = data.empty() || gzwrite(out, data.data(), static_cast<unsigned>(data.size())) > 0;
    if (gzclose(out) != Z_OK || !written) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace molvekan::testing

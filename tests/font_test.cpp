// The PSF font loader: both formats, gzip, glyphs placed by the Unicode table, and the failures.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "platform/native/font_file.h"

namespace molvekan {
namespace {

Glyph patternOf(std::uint8_t seed) {
    Glyph g{};
    for (std::size_t r = 0; r < 16; ++r) g[r] = static_cast<std::uint8_t>(seed + r);
    return g;
}

void appendLe32(std::vector<std::uint8_t>& d, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PSF2 font whose glyph 0 stands for 'A' and glyph 1 for the degree sign (and a sequence to skip).
std::vector<std::uint8_t> smallPsf2() {
    std::vector<std::uint8_t> d;
    for (std::uint32_t v : {0x864AB572u, 0u, 32u, 1u, 2u, 16u, 16u, 8u}) appendLe32(d, v);
    for (std::uint8_t seed : {10, 20}) {
        const Glyph g = patternOf(seed);
        d.insert(d.end(), g.begin(), g.end());
    }
    d.push_back('A');
    d.push_back(0xFF);
    for (const int b : {0xC2, 0xB0, 0xFE, int{'x'}, 0xFF}) d.push_back(static_cast<std::uint8_t>(b));
    return d;
}

// A PSF1 font of 256 glyphs in reversed order with a table saying so.
std::vector<std::uint8_t> reversedPsf1() {
    std::vector<std::uint8_t> d{0x36, 0x04, 0x02, 16};
    for (int g = 0; g < 256; ++g) {
        const Glyph p = patternOf(static_cast<std::uint8_t>(255 - g));
        d.insert(d.end(), p.begin(), p.end());
    }
    for (int g = 0; g < 256; ++g) {
        const char32_t cp = kCp437ToUnicode[static_cast<std::size_t>(255 - g)];
        d.push_back(static_cast<std::uint8_t>(cp & 0xFF));
        d.push_back(static_cast<std::uint8_t>(cp >> 8));
        d.push_back(0xFF);
        d.push_back(0xFF);
    }
    return d;
}

TEST(FontTest, Psf2GlyphsArePlacedByTheirUnicodeCharacters) {
    const Font font = parsePsfFont(smallPsf2());
    EXPECT_EQ(font.glyphs['A'], patternOf(10));
    EXPECT_EQ(font.glyphs[248], patternOf(20));
    EXPECT_EQ(font.glyphs['x'], Glyph{}) << "a character named only in a sequence has no glyph";
}

TEST(FontTest, Psf1GlyphsArePlacedByTheirUnicodeCharacters) {
    const Font font = parsePsfFont(reversedPsf1());
    EXPECT_EQ(font.glyphs[1], patternOf(1));
    EXPECT_EQ(font.glyphs[132], patternOf(132));
    EXPECT_EQ(font.glyphs[255], patternOf(255));
}

TEST(FontTest, RefusesWhatIsNoEightBySixteenPsfFont) {
    EXPECT_THROW(parsePsfFont({1, 2, 3, 4, 5}), FontError);
    std::vector<std::uint8_t> tall = reversedPsf1();
    tall[3] = 14;
    EXPECT_THROW(parsePsfFont(tall), FontError);
    std::vector<std::uint8_t> cut = reversedPsf1();
    cut.resize(100);
    EXPECT_THROW(parsePsfFont(cut), FontError);
}

TEST(FontTest, ReadsGzipCompressedFilesAndNamesTheFileOnFailure) {
    const auto path = std::filesystem::temp_directory_path() / ("molvekan-font-" + std::to_string(::getpid()) + ".psf.gz");
    const std::vector<std::uint8_t> data = reversedPsf1();
    gzFile out = gzopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    gzwrite(out, data.data(), static_cast<unsigned>(data.size()));
    gzclose(out);
    EXPECT_EQ(loadFontFile(path.string()).glyphs[65], patternOf(65));
    std::filesystem::remove(path);
    try {
        loadFontFile(path.string());
        ADD_FAILURE() << "a missing file loaded";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
    }
}

TEST(FontTest, TheSystemFontHasTheGlyphsTheProgramWrites) {
    const Font font = findConsoleFont(nullptr);
    for (const int byte : {65, 48, 132, 142, 248, 186, 187, 188, 200, 201, 205, 219, 220}) {
        EXPECT_NE(font.glyphs[static_cast<std::size_t>(byte)], Glyph{}) << byte;
    }
    EXPECT_EQ(font.glyphs[' '], Glyph{});
}

TEST(FontTest, AnOverrideThatDoesNotLoadIsAnError) {
    EXPECT_THROW(findConsoleFont("/nonexistent/font.psf"), FontError);
}

TEST(Cp437Test, EveryByteRoundTripsThroughUnicode) {
    for (int byte = 1; byte < 256; ++byte) {
        EXPECT_EQ(unicodeToCp437(kCp437ToUnicode[static_cast<std::size_t>(byte)]), byte) << byte;
    }
    EXPECT_EQ(utf8ToCp437("Länge 54 °"), "L\x84nge 54 \xF8");
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB\x01"), "╔═╗☺");
    EXPECT_EQ(utf8ToCp437("€"), "") << "characters the code page lacks are left out";
}

}  // namespace
}  // namespace molvekan

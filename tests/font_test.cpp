// The PSF font loader: both formats, gzip, glyphs placed by the Unicode table, and the failures.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/native/font_file.h"
#include "tests/support/psf_builder.h"
#include "tests/support/scratch_directory.h"

namespace molvekan::testing {
namespace {

// A PSF2 font whose glyph 0 stands for 'A' and glyph 1 for the degree sign (and a sequence to skip).
std::vector<std::uint8_t> smallPsf2() {
    return psf2Font({.glyphCount = 2}, {patternOf(10), patternOf(20)}, {'A', 0xFF, 0xC2, 0xB0, 0xFE, 'x', 0xFF});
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
    const ScratchDirectory dir;
    const auto path = dir / "font.psf.gz";
    writeGzipFile(path, reversedPsf1());
    EXPECT_EQ(loadFontFile(path.string()).glyphs[65], patternOf(65));
    std::filesystem::remove(path);
    try {
        loadFontFile(path.string());
        ADD_FAILURE() << "a missing file loaded";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
    }
}

TEST(FontTest, TheFirstGlyphThatNamesACharacterDrawsIt) {
    // Glyph 0 names 'B' late in a long list, glyph 1 names it again, glyph 2 names 'C' twice.
    std::string names;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 2000; ++cp) appendUtf8(names, cp);
    std::vector<std::uint8_t> table(names.begin(), names.end());
    table.insert(table.end(), {'B', 0xFF, 'B', 0xFF, 'C', 'C', 0xFF});
    const Font font = parsePsfFont(psf2Font({.glyphCount = 3}, {patternOf(1), patternOf(2), patternOf(3)}, table));
    EXPECT_EQ(font.glyphs['B'], patternOf(1));
    EXPECT_EQ(font.glyphs['C'], patternOf(3));
    EXPECT_EQ(font.glyphs['A'], Glyph{});
}

struct BrokenPsf2 {
    const char* what;
    Psf2Header header;
    std::size_t glyphs;
    const char* refusal;
};

class BrokenPsf2Test : public ::testing::TestWithParam<BrokenPsf2> {};

TEST_P(BrokenPsf2Test, IsRefusedSayingWhatIsWrong) {
    const BrokenPsf2& c = GetParam();
    const std::vector<Glyph> glyphs(c.glyphs, patternOf(7));
    try {
        parsePsfFont(psf2Font(c.header, glyphs, {'A', 0xFF}));
        ADD_FAILURE() << "a broken font was taken";
    } catch (const FontError& e) {
        EXPECT_STREQ(e.what(), c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, BrokenPsf2Test,
    ::testing::Values(
        BrokenPsf2{"NoGlyphs", {.glyphCount = 0}, 0, "the PSF2 font has no glyphs"},
        BrokenPsf2{
            "GlyphsInsideTheHeader", {.headerSize = 16, .glyphCount = 1}, 1, "the PSF2 glyph data overlaps its header"},
        BrokenPsf2{
            "GlyphsAtTheStart", {.headerSize = 0, .glyphCount = 1}, 1, "the PSF2 glyph data overlaps its header"},
        BrokenPsf2{"GlyphsPastTheEnd", {.glyphCount = 3}, 2, "the PSF2 font is cut short"},
        BrokenPsf2{
            "HeaderSizePastTheEnd", {.headerSize = 0xFFFFFFF0u, .glyphCount = 1}, 0, "the PSF2 font is cut short"},
        BrokenPsf2{"TooManyGlyphs", {.glyphCount = 0x10000001u}, 1, "the PSF2 font claims more than 65536 glyphs"},
        BrokenPsf2{"Wide", {.glyphCount = 1, .bytesPerGlyph = 32, .width = 16}, 2, "the font is not 8x16"}),
    [](const auto& info) { return std::string(info.param.what); });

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
}  // namespace molvekan::testing

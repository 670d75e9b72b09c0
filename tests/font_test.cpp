// The PSF font loader: both formats, gzip, glyphs placed by the Unicode table, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/cp437.h"
#include "platform/native/font_file.h"
#include "platform/utf8.h"
#include "tests/support/psf_builder.h"
#include "tests/support/scratch_directory.h"

namespace molvekan::testing {
namespace {

// Builds fonts in memory, parses them and looks up glyphs by code page 437 byte. The reversed
// fonts hold the glyph of byte 255 - g at index g, so a loader that went by index instead of by
// the Unicode table would return the wrong pattern. The helpers below alter such fonts to cut the
// table, leave characters unnamed or claim impossible sizes, and the parameterised tests compare
// the whole text of the resulting FontError. The last tests cover the search for a console font
// and the character conversion on which the placing rests.
TEST(FontTest, Psf2GlyphsArePlacedByTheirUnicodeCharacters) {
    const Font font = parsePsfFont(reversedPsf2());
    EXPECT_EQ(font.glyphs[1], patternOf(1));
    EXPECT_EQ(font.glyphs['A'], patternOf('A'));
    EXPECT_EQ(font.glyphs[248], patternOf(248));
    EXPECT_EQ(font.glyphs[255], patternOf(255));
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
    // Byte 3 of a PSF1 header is the glyph height, so this claims an 8x14 font.
    tall[3] = 14;
    EXPECT_THROW(parsePsfFont(tall), FontError);
}

TEST(FontTest, ReadsGzipCompressedFilesAndNamesTheFileOnFailure) {
    const ScratchDirectory dir;
    const auto path = dir / "font.psf.gz";
    writeGzipFile(path, reversedPsf1());
    EXPECT_EQ(loadFontFile(path.string()).glyphs[65], patternOf(65));
    // The same path is used again once the file is gone, so the second load fails for no other
    // reason than that it is missing.
    std::filesystem::remove(path);
    try {
        loadFontFile(path.string());
        ADD_FAILURE() << "a missing file loaded";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
    }
}

// The table of glyphs named in turn by these entries, then 256 more naming every byte's character.
std::vector<std::uint8_t> psf2NamingFirst(const std::vector<std::string>& entries) {
    std::vector<std::uint8_t> table;
    std::vector<Glyph> glyphs;
    for (const std::string& entry : entries) {
        table.insert(table.end(), entry.begin(), entry.end());
        table.push_back(0xFF);
        // The size is read before the push, so entry 0 gets pattern 200, entry 1 pattern 201 and
        // so on, which tells the named glyphs from the later ones.
        glyphs.push_back(patternOf(static_cast<std::uint8_t>(200 + glyphs.size())));
    }
    const std::vector<std::uint8_t> all = reversedPsf2();
    // All 256 further glyphs share pattern 0: a character drawn with it was not taken from any of
    // the leading entries.
    glyphs.resize(glyphs.size() + 256, patternOf(0));
    // Skips the 32 header bytes and 256 glyphs of 16 bytes to reach the table. Its entries must
    // follow those written above, because the table lists one entry per glyph in glyph order.
    table.insert(table.end(), all.begin() + 32 + 256 * 16, all.end());
    return psf2Font({.glyphCount = static_cast<std::uint32_t>(glyphs.size())}, glyphs, table);
}

TEST(FontTest, TheFirstGlyphThatNamesACharacterDrawsItAndSequencesNameNone) {
    // Glyph 0 names 'B' late in a long list, glyph 1 names it again, glyph 2 names 'C' twice,
    // glyph 3 names 'D' only in a sequence (D and a combining mark).
    std::string names;
    // Each of these characters takes three bytes in UTF-8, so 6000 bytes come before the 'B' in
    // the entry of glyph 0.
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 2000; ++cp) appendUtf8(names, cp);
    // 0xFE opens a sequence in a PSF2 entry. The literal is split after it because \xFED would be
    // read as one hexadecimal escape; CC 88 is U+0308, the combining diaeresis.
    const Font font = parsePsfFont(psf2NamingFirst({names + "B", "B", "CC",
                                                    "\xFE"
                                                    "D\xCC\x88"}));
    EXPECT_EQ(font.glyphs['B'], patternOf(200));
    EXPECT_EQ(font.glyphs['C'], patternOf(202));
    EXPECT_EQ(font.glyphs['D'], patternOf(0)) << "from the glyph that names it alone, not the sequence's";
}

// A font without the glyph of some byte is refused, and the message lists the bytes.
struct IncompleteFont {
    // Also becomes the test's name through the lambda at the instantiation, so it must be unique
    // within the suite and hold no spaces or punctuation.
    const char* what;
    std::function<std::vector<std::uint8_t>()> make;
    const char* refusal;
};

class IncompleteFontTest : public ::testing::TestWithParam<IncompleteFont> {};

TEST_P(IncompleteFontTest, IsRefusedNamingTheMissingBytes) {
    try {
        parsePsfFont(GetParam().make());
        ADD_FAILURE() << "an incomplete font was taken";
    } catch (const FontError& e) {
        EXPECT_STREQ(e.what(), GetParam().refusal);
    }
}

// The reversed font with the table entries of these bytes' glyphs left empty.
std::vector<std::uint8_t> psf2Without(std::initializer_list<int> bytes) {
    std::vector<Glyph> glyphs;
    std::string table;
    for (int g = 0; g < 256; ++g) {
        glyphs.push_back(patternOf(static_cast<std::uint8_t>(255 - g)));
        // Only the name is left out. The glyph and the entry's end mark stay, otherwise every
        // later entry would belong to the glyph before its own.
        if (std::find(bytes.begin(), bytes.end(), 255 - g) == bytes.end())
            appendUtf8(table, kCp437ToUnicode[static_cast<std::size_t>(255 - g)]);
        table += '\xFF';
    }
    return psf2Font({.glyphCount = 256}, glyphs, std::vector<std::uint8_t>(table.begin(), table.end()));
}

// Keeps the 4 header bytes, all 256 glyphs of 16 bytes and the given number of entries, each a
// 16-bit character and a 16-bit end mark. After 100 entries, glyphs 0 to 99 have named bytes 255
// down to 156, so 0x01 to 0x9B are missing.
std::vector<std::uint8_t> psf1WithTableCutAfter(std::size_t entries) {
    std::vector<std::uint8_t> font = reversedPsf1();
    font.resize(4 + 256 * 16 + 4 * entries);
    return font;
}

// The messages count 255 characters, as byte 0 needs no glyph. A font with no table is taken by
// index: 128 glyphs serve bytes 0x00 to 0x7F, and though they are blank, only the upper half
// counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Fonts, IncompleteFontTest,
    ::testing::Values(IncompleteFont{"OneByteUnnamed", [] { return psf2Without({0xDB}); },
                                     "no glyph for 1 of the 255 code page 437 characters: byte 0xDB"},
                      IncompleteFont{"SomeBytesUnnamed",
                                     [] {
                                         // 0x7F and 0x80 are neighbours and are reported as one
                                         // range, while the other two bytes stand alone.
                                         return psf2Without({0x41, 0x7F, 0x80, 0xFF});
                                     },
                                     "no glyph for 4 of the 255 code page 437 characters: bytes 0x41, 0x7F-0x80, 0xFF"},
                      IncompleteFont{"Psf1TableCut", [] { return psf1WithTableCutAfter(100); },
                                     "no glyph for 155 of the 255 code page 437 characters: bytes 0x01-0x9B"},
                      IncompleteFont{
                          "Psf2WithoutTableAndTooFewGlyphs",
                          [] { return psf2Font({.flags = 0, .glyphCount = 128}, std::vector<Glyph>(128), {}); },
                          "no glyph for 128 of the 255 code page 437 characters: bytes 0x80-0xFF"},
                      IncompleteFont{"Psf1GlyphsCut",
                                     [] {
                                         std::vector<std::uint8_t> font = reversedPsf1();
                                         // The header and glyphs need 4 + 256 * 16 = 4100 bytes,
                                         // so this cut falls among the glyphs and not in the
                                         // table.
                                         font.resize(3000);
                                         return font;
                                     },
                                     "the PSF1 font is cut short"}),
    [](const auto& info) { return std::string(info.param.what); });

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

// Some sizes are chosen to catch 32-bit arithmetic: 0x10000001 glyphs of 16 bytes would wrap to
// 16, the size of the one glyph present, and 0xFFFFFFF0 plus 16 would wrap to 0. The wide font
// carries two 16-byte patterns to fill its one 32-byte glyph, so it is refused for its shape and
// not for its length.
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
    // The letter A, the digit 0, ä, Ä, the degree sign, the double-line box characters and two
    // block characters.
    for (const int byte : {65, 48, 132, 142, 248, 186, 187, 188, 200, 201, 205, 219, 220}) {
        EXPECT_NE(font.glyphs[static_cast<std::size_t>(byte)], Glyph{}) << byte;
    }
    EXPECT_EQ(font.glyphs[' '], Glyph{});
}

TEST(FontTest, AnOverrideThatDoesNotLoadIsAnError) {
    // A font asked for by path must not be silently replaced by another one.
    EXPECT_THROW(findConsoleFont("/nonexistent/font.psf"), FontError);
}

TEST(Cp437Test, EveryByteRoundTripsThroughUnicode) {
    // Starts at 1, as byte 0 is not among the characters a font has to supply.
    for (int byte = 1; byte < 256; ++byte) {
        EXPECT_EQ(unicodeToCp437(kCp437ToUnicode[static_cast<std::size_t>(byte)]), byte) << byte;
    }
    EXPECT_EQ(utf8ToCp437("Länge 54 °"), "L\x84nge 54 \xF8");
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB\x01"), "╔═╗☺");
    EXPECT_EQ(utf8ToCp437("€"), "") << "characters the code page lacks are left out";
}

}  // namespace
}  // namespace molvekan::testing

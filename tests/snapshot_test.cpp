// Snapshots and the cell recognition behind them: the PNG in the exact palette and the 60-line
// text form with glyphs, blanks, Braille for line pixels and the colour rows; the prefix's folder
// made when missing, and snapshots that cannot be written reported by name and left behind by none.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/cell_recognition.h"
#include "platform/native/snapshot_files.h"
#include "platform/native/snapshot_png.h"
#include "platform/snapshot_text.h"
#include "tests/support/console_fixture.h"
#include "tests/support/param_name.h"
#include "tests/support/png_image.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

void setPixel(Surface& s, int x, int y, std::uint8_t c) { s.at(x, y) = c; }

// What a PNG file says of itself: its size, colour type, depth and palette.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = -1;
    int bitDepth = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue
};

PngHeader pngHeader(const std::string& path) {
    PngHeader header;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return header;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file.get());
        png_read_info(png, info);
        png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType, nullptr, nullptr,
                     nullptr);
        png_colorp colours = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &colours, &count) != 0)
            for (int i = 0; i < count; ++i)
                header.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return header;
}

class SnapshotTest : public ConsoleTest {
protected:
    CellRecognizer recognizer{testFont()};
};

TEST_F(SnapshotTest, TextFormHasSixtyLinesOfEightyCharacters) {
    console.setColor(7);
    console.locate(2, 38);
    console.writeText("\xC9\xCD\xBB");  // a box corner, a double line, a corner
    console.setColor(4);
    console.locate(23, 40);
    console.writeText(
        "L\x8E"
        "NGE 54 \xF8");
    const std::vector<std::string> rows = lines(snapshotText(console.surface(), recognizer));
    ASSERT_EQ(rows.size(), 60u);
    for (const std::string& r : rows) EXPECT_EQ(characterCount(r), 80u);
    EXPECT_EQ(rows[1].substr(37, 9), "╔═╗");
    EXPECT_EQ(rows[22].substr(39), "LÄNGE 54 °" + std::string(31, ' '));
    EXPECT_EQ(rows[31], std::string(37, '.') + "777" + std::string(40, '.'));
    EXPECT_EQ(rows[52], std::string(39, '.') + "44444.44.4" + std::string(31, '.'));
}

TEST_F(SnapshotTest, LinePixelsAreBrailleBlocks) {
    Surface s{};
    setPixel(s, 0, 0, 1);   // block (0,0): bit 0x01
    setPixel(s, 7, 15, 1);  // block (1,3): bit 0x80
    setPixel(s, 5, 9, 2);   // block (1,2): bit 0x20
    const CellView cell = recognizer.recognize(s, 1, 1);
    EXPECT_EQ(cell.kind, CellView::Kind::Braille);
    EXPECT_EQ(cell.character, U'\u28A1');
    EXPECT_EQ(cell.colour, 1);  // two blue pixels outweigh one green
}

// A cell is blank only where all its 128 pixels are colour 0: one set pixel anywhere in it, in
// cells at the picture's corners and its middle, is read in that cell and in no other.
TEST_F(SnapshotTest, OneSetPixelAnywhereInACellIsReadThereAndOnlyThere) {
    for (const auto& [row, column] : {std::pair{1, 1}, std::pair{30, 80}, std::pair{1, 80}, std::pair{15, 41}}) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                Surface s{};
                s.at((column - 1) * 8 + x, (row - 1) * 16 + y) = 12;
                EXPECT_EQ(recognizer.recognize(s, row, column).kind, CellView::Kind::Braille)
                    << row << "," << column << " pixel " << x << "," << y;
                for (const auto& [r, c] : {std::pair{row - 1, column}, std::pair{row + 1, column},
                                           std::pair{row, column - 1}, std::pair{row, column + 1}}) {
                    if (r < 1 || r > 30 || c < 1 || c > 80) continue;
                    EXPECT_EQ(recognizer.recognize(s, r, c).kind, CellView::Kind::Blank) << r << "," << c;
                }
            }
        }
    }
}

TEST_F(SnapshotTest, MixedColoursOnAGlyphAreBrailleWithTheLowestColourOnATie) {
    console.setColor(4);
    console.putChar('I');
    Surface s = console.surface();
    int flipped = 0;
    for (int y = 0; y < 16 && flipped < 1; ++y) {
        for (int x = 0; x < 8 && flipped < 1; ++x) {
            if (s.at(x, y) == 4) {
                s.at(x, y) = 2;
                ++flipped;
            }
        }
    }
    const CellView cell = recognizer.recognize(s, 1, 1);
    EXPECT_EQ(cell.kind, CellView::Kind::Braille);
    EXPECT_EQ(cell.colour, 4);
    Surface tie{};
    setPixel(tie, 0, 0, 9);
    setPixel(tie, 1, 0, 3);
    EXPECT_EQ(recognizer.recognize(tie, 1, 1).colour, 3);
}

TEST_F(SnapshotTest, AGlyphSharedByTwoBytesReadsAsTheLowestFromThirtyTwoUp) {
    // The full block is byte 219 only; a control-range glyph with no twin reads as itself.
    console.putChar(219);
    console.putChar(1);
    EXPECT_EQ(cells(1, 1, 2), "█☺");
    Font twins = testFont();
    twins.glyphs[200] = twins.glyphs['A'];
    twins.glyphs[5] = twins.glyphs['A'];
    const CellRecognizer withTwins(twins);
    Surface s{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            if (twins.glyphs['A'][static_cast<std::size_t>(y)] & (0x80 >> x)) s.at(x, y) = 7;
    EXPECT_EQ(withTwins.recognize(s, 1, 1).character, U'A');
}

// A cell's print holds for the very pixels it was taken from and for no others: every glyph in
// two colours, each with every one of its 128 pixels changed, in a cell amid the picture; a blank
// cell likewise; a Braille cell's print holds for nothing, not even its own pixels.
TEST_F(SnapshotTest, APrintHoldsExactlyThePixelsItWasTakenFrom) {
    constexpr int kRow = 15;
    constexpr int kColumn = 41;
    const auto pixel = [](Surface& s, int x, int y) -> std::uint8_t& {
        return s.at((kColumn - 1) * 8 + x, (kRow - 1) * 16 + y);
    };
    const auto expectHoldsOnlyUnchanged = [&](Surface& taken, const std::string& what) {
        CellPrint print;
        recognizer.recognize(taken, kRow, kColumn, print);
        EXPECT_TRUE(recognizer.holds(taken, kRow, kColumn, print)) << what;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                const std::uint8_t was = pixel(taken, x, y);
                pixel(taken, x, y) = was == 0 ? 9 : 0;
                EXPECT_FALSE(recognizer.holds(taken, kRow, kColumn, print)) << what << " pixel " << x << "," << y;
                pixel(taken, x, y) = was;
            }
        }
    };
    const Font& font = testFont();
    for (int byte = 1; byte < 256; ++byte) {
        for (const std::uint8_t colour : {std::uint8_t{1}, std::uint8_t{15}}) {
            Surface s{};
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x)
                    if (font.glyphs[static_cast<std::size_t>(byte)][static_cast<std::size_t>(y)] & (0x80 >> x))
                        pixel(s, x, y) = colour;
            expectHoldsOnlyUnchanged(s, "byte " + std::to_string(byte) + " colour " + std::to_string(colour));
            CellPrint print;
            recognizer.recognize(s, kRow, kColumn, print);
            Surface recoloured{};
            for (std::size_t i = 0; i < s.pixels.size(); ++i) recoloured.pixels[i] = s.pixels[i] == 0 ? 0 : 7;
            if (recognizer.recognize(s, kRow, kColumn).kind != CellView::Kind::Blank) {
                EXPECT_FALSE(recognizer.holds(recoloured, kRow, kColumn, print)) << "byte " << byte << " in colour 7";
            }
        }
    }
    Surface blank{};
    expectHoldsOnlyUnchanged(blank, "blank");
    Surface braille{};
    pixel(braille, 0, 0) = 1;
    pixel(braille, 7, 15) = 2;
    CellPrint print;
    EXPECT_EQ(recognizer.recognize(braille, kRow, kColumn, print).kind, CellView::Kind::Braille);
    EXPECT_FALSE(recognizer.holds(braille, kRow, kColumn, print));
}

TEST_F(SnapshotTest, SeriesWritesNumberedPngAndTextFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("molvekan-snap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefix = (dir / "s").string();
    SnapshotSeries series(prefix, testFont(), encodeSnapshotPng);
    console.setColor(14);
    console.writeText("Sind");
    series.take(console.surface());
    series.take(console.surface());
    EXPECT_TRUE(std::filesystem::exists(prefix + "0001.png"));
    EXPECT_TRUE(std::filesystem::exists(prefix + "0002.txt"));
    EXPECT_EQ(readFile(prefix + "0001.txt").value_or(""), snapshotText(console.surface(), recognizer));

    const PngHeader header = pngHeader(prefix + "0001.png");
    EXPECT_EQ(header.width, 640u);
    EXPECT_EQ(header.height, 480u);
    EXPECT_EQ(header.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(header.bitDepth, 4);
    std::vector<std::array<std::uint8_t, 3>> palette;
    for (const Rgb& c : kPalette) palette.push_back({c.red, c.green, c.blue});
    EXPECT_EQ(header.palette, palette);
    const auto pixels = paletteIndices(readPng(prefix + "0001.png").value_or(RgbImage{}));
    ASSERT_TRUE(pixels.has_value());
    EXPECT_TRUE(pixels->pixels == console.surface().pixels);
    std::filesystem::remove_all(dir);
}

// Without a prefix the files would be named 0001.png, ... in the working directory: it stays empty.
TEST_F(SnapshotTest, NoPrefixWritesNothing) {
    const auto dir = std::filesystem::temp_directory_path() / ("molvekan-nosnap-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    SnapshotSeries series(std::nullopt, testFont());
    EXPECT_FALSE(series.enabled());
    series.take(console.surface());
    series.take(console.surface());
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

// What the message of a failed snapshot names: the file, and why.
std::string whatFailed(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing failed)";
}

TEST(SnapshotFilesTest, TheFolderOfThePrefixIsMadeWhenMissing) {
    const ScratchDirectory dir;
    const std::string prefix = (dir / "out" / "deeper" / "s").string();
    SnapshotSeries series(prefix, testFont(), encodeSnapshotPng);
    series.take(Surface{});
    EXPECT_TRUE(std::filesystem::exists(prefix + "0001.png"));
    EXPECT_TRUE(std::filesystem::exists(prefix + "0001.txt"));
}

TEST(SnapshotFilesTest, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    const ScratchDirectory dir;
    writeFile(dir / "file", "x");
    EXPECT_EQ(whatFailed([&] { SnapshotSeries((dir / "file" / "sub" / "s").string(), testFont(), encodeSnapshotPng); }),
              "snapshot folder " + (dir / "file" / "sub").string() + ": cannot make it: Not a directory");
}

TEST(SnapshotFilesTest, ASnapshotWhereAFolderStandsIsAnErrorNamingItAndRemovesNothing) {
    const ScratchDirectory dir;
    std::filesystem::create_directories(dir / "s0001.png");
    SnapshotSeries series((dir / "s").string(), testFont(), encodeSnapshotPng);
    EXPECT_EQ(whatFailed([&] { series.take(Surface{}); }),
              "snapshot " + (dir / "s0001.png").string() + ": the path names something other than a regular file");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "s0001.png"));
}

// The worked examples' snapshots have the pixels of the snapshots that the program wrote as 24-bit
// RGB PNGs before they became palette images (tests/golden/png/EXAMPLE/), snapshot for snapshot.
class SnapshotPixelsTest : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(SnapshotPixelsTest, EverySnapshotHasTheGoldenPixels) {
    const ProgramRun run = runProgramHeadless(typedEntries(GetParam(), "\n") + "j\n\n");
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const std::filesystem::path golden =
        std::filesystem::path(MOLVEKAN_SOURCE_DIR) / "tests/golden/png" / GetParam().name;
    ASSERT_EQ(run.snapshotTexts.size(), 8u);
    for (std::size_t number = 1; number <= run.snapshotTexts.size(); ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "s%04zu.png", number);
        const auto wanted = paletteIndices(readPng(golden / name).value_or(RgbImage{}));
        const auto written = paletteIndices(readPng(run.snapshotDirectory / name).value_or(RgbImage{}));
        ASSERT_TRUE(wanted.has_value()) << golden / name;
        ASSERT_TRUE(written.has_value()) << name;
        EXPECT_TRUE(written->pixels == wanted->pixels) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, SnapshotPixelsTest, ::testing::ValuesIn(kWorkedExamples), ParamName{});

TEST(SnapshotFilesTest, TheReadmeExampleMakesItsFolder) {
    const ScratchDirectory dir;
    const ProgramRun run =
        runProgramHeadless("54\n0\n10\n0\n0\n1\nj\n\n", {{"MOLVEKAN_SNAPSHOT", (dir / "out" / "s").string()}});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "s0008.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "s0008.txt"));
}

// A file size limit stands in for a full disk: the first snapshot does not fit.
TEST(SnapshotFilesTest, OnAFullDiskTheRunEndsNamingTheSnapshotAndLeavesNoPartialFile) {
    const ProgramRun run = runProgramHeadless("54\n0\n10\n0\n0\n1\nj\n\n", {}, 1000);
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(run.standardError, "molvekan: snapshot " + (run.snapshotDirectory / "s0001.png").string() +
                                     ": cannot write the file: File too large\n");
    EXPECT_TRUE(std::filesystem::is_empty(run.snapshotDirectory));
}

}  // namespace
}  // namespace molvekan::testing

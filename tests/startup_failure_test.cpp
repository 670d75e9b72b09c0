// The built program refusing to start: a font that is no regular file, too large, a gzip bomb, a
// gzip stream cut or damaged, a broken PSF2, a PSF1 cut short or lacking glyphs, and outside values holding control
// characters. Each refusal is one line on standard error, with no empty line before it, naming what is wrong, with
// exit status 255; nothing blocks and nothing reaches standard output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "tests/support/program_runner.h"
#include "tests/support/psf_builder.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

// The tests compare this with the whole of standard error, so an empty line before the message or
// a second line after it fails them.
std::string startupFailure(const std::string& message) { return "molvekan: " + message + "\n"; }

// Only the line breaks around the message are control characters.
bool holdsControlCharacter(const std::string& text) {
    // The bytes are compared unsigned: where char is signed, a UTF-8 byte such as 0xC3 would be
    // negative and pass for a control character below 0x20.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\n') || b == 0x7F;
    });
}

struct BadFont {
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // and hold only letters, digits and underscores.
    const char* what;
    // Called inside the test, because the scratch directory, and with it the path, exists only
    // once the test runs.
    std::function<std::string(const ScratchDirectory&)> make;  // gives the font's path
    const char* refusal;
};

class BadFontTest : public ::testing::TestWithParam<BadFont> {};

TEST_P(BadFontTest, IsAOneLineStartUpFailureNamingTheFile) {
    const ScratchDirectory dir;
    const std::string path = GetParam().make(dir);
    const ProgramRun run = runProgramHeadless("", {{"MOLVEKAN_FONT", path}});
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(run.standardError, startupFailure("font " + path + ": " + GetParam().refusal));
    EXPECT_EQ(run.standardOutput, "");
}

// A FIFO without a writer: a plain blocking open for reading would wait for ever, so the refusal
// has to come without such a wait.
std::string fifo(const ScratchDirectory& dir) {
    const std::string path = (dir / "font.fifo").string();
    ::mkfifo(path.c_str(), 0600);
    return path;
}

std::string oversized(const ScratchDirectory& dir) {
    const auto path = dir / "huge.psf";
    writeFile(path, "");
    // Growing the empty file gives it 5 MiB of zeros, 1 MiB over the limit, without the test
    // writing them.
    std::filesystem::resize_file(path, std::uintmax_t{5} << 20);
    return path.string();
}

// 1 GiB of zeros packs into about 1 MB; 16 MiB packs into 16 KB, far below the file size limit.
std::string gzipBomb(const ScratchDirectory& dir) {
    const auto path = dir / "bomb.psf.gz";
    writeGzipFile(path, std::vector<std::uint8_t>(std::size_t{16} << 20, 0));
    return path.string();
}

// The header is passed apart from the number of glyphs, so a case can make it contradict the data:
// a headerSize of 8 puts the glyphs inside the 32 bytes that a PSF2 header takes.
std::string psf2File(const ScratchDirectory& dir, const Psf2Header& header, std::size_t glyphs) {
    const auto path = dir / "font.psf";
    const std::vector<std::uint8_t> font = psf2Font(header, std::vector<Glyph>(glyphs, patternOf(3)), {'A', 0xFF});
    writeFile(path, std::string(font.begin(), font.end()));
    return path.string();
}

// Keeps the first keptBytes of the font. 3000 ends within the glyphs, which run to 4 + 256 * 16 =
// 4100. 4900 keeps all glyphs and 800 bytes of the table, 200 entries of 4 bytes. The 56 entries
// lost belong to bytes 0x00-0x37, and as 0x00 is not asked for, 55 are reported.
std::string plainFont(const ScratchDirectory& dir, std::vector<std::uint8_t> font, std::size_t keptBytes) {
    const auto path = dir / "font.psf";
    font.resize(keptBytes);
    writeFile(path, std::string(font.begin(), font.end()));
    return path.string();
}

// A whole font, gzipped, then its compressed data cut or one byte of it changed.
std::string gzippedFont(const ScratchDirectory& dir, const std::function<void(std::string&)>& spoil) {
    const auto path = dir / "font.psf.gz";
    // The font is packed whole first and read back, so that spoil can place its cut or change by
    // the real packed size, counted from the end.
    writeGzipFile(path, reversedPsf1());
    std::string packed = readFile(path).value_or("");
    spoil(packed);
    writeFile(path, packed);
    return path.string();
}

// The cases follow a font's way in: what kind of file it is, its size on disk and unpacked, the
// PSF2 header, the gzip stream, and last the PSF1 contents. /dev/zero never ends, so reading it to
// its end would not finish.
INSTANTIATE_TEST_SUITE_P(
    Fonts, BadFontTest,
    ::testing::Values(
        BadFont{"Empty",
                [](const ScratchDirectory& d) {
                    // An empty file is a regular one and can be opened, so it is refused for its
                    // contents, not for its kind.
                    writeFile(d / "empty.psf", "");
                    return (d / "empty.psf").string();
                },
                "not a PSF font"},
        BadFont{"Fifo", fifo, "not a regular file"},
        BadFont{"Device", [](const ScratchDirectory&) { return std::string("/dev/zero"); }, "not a regular file"},
        BadFont{"Directory", [](const ScratchDirectory& d) { return d.path().string(); }, "not a regular file"},
        BadFont{"Oversized", oversized, "larger than 4 MiB, which no 8x16 console font is"},
        BadFont{"GzipBomb", gzipBomb, "unpacks to more than 4 MiB, which no 8x16 console font does"},
        BadFont{"Psf2WithoutGlyphs", [](const ScratchDirectory& d) { return psf2File(d, {.glyphCount = 0}, 0); },
                "the PSF2 font has no glyphs"},
        BadFont{"Psf2GlyphsOverTheHeader",
                [](const ScratchDirectory& d) { return psf2File(d, {.headerSize = 8, .glyphCount = 1}, 1); },
                "the PSF2 glyph data overlaps its header"},
        BadFont{"CutGzip",
                [](const ScratchDirectory& d) {
                    return gzippedFont(d, [](std::string& packed) { packed.resize(packed.size() / 2); });
                },
                "its compressed data is cut short"},
        BadFont{"GzipWithoutItsEnd",
                [](const ScratchDirectory& d) {
                    // A gzip stream ends with a 4-byte checksum and a 4-byte length. Only the
                    // length is dropped here: the font's data is complete, and the file must still
                    // be refused.
                    return gzippedFont(d, [](std::string& packed) { packed.resize(packed.size() - 4); });
                },
                "its compressed data is cut short"},
        BadFont{"DamagedGzip",
                [](const ScratchDirectory& d) {
                    // The sixth byte from the end lies in the checksum, bytes 8 to 5 from the end.
                    // XOR with a nonzero value is sure to change it, so the data unpacks whole and
                    // only the checksum disagrees.
                    return gzippedFont(d, [](std::string& packed) { packed[packed.size() - 6] ^= 0x55; });
                },
                "its compressed data is damaged"},
        BadFont{"CutPsf1Glyphs", [](const ScratchDirectory& d) { return plainFont(d, reversedPsf1(), 3000); },
                "the PSF1 font is cut short"},
        BadFont{"CutPsf1Table",
                [](const ScratchDirectory& d) { return plainFont(d, reversedPsf1(), 4 + 256 * 16 + 4 * 200); },
                "no glyph for 55 of the 255 code page 437 characters: bytes 0x01-0x37"},
        BadFont{"Missing", [](const ScratchDirectory& d) { return (d / "none.psf").string(); },
                "cannot open it (No such file or directory)"}),
    [](const auto& info) { return std::string(info.param.what); });

// A bad value is a usage error (2); a value that keeps the program from starting, a failure to start (255).
struct OutsideValue {
    const char* what;
    const char* variable;
    int exitStatus;
    // Both this and message take the directory, so the raw path handed over and the escaped path
    // expected are built from the same place.
    std::function<std::string(const ScratchDirectory&)> value;
    std::function<std::string(const ScratchDirectory&)> message;
};

class OutsideValueTest : public ::testing::TestWithParam<OutsideValue> {};

TEST_P(OutsideValueTest, IsShownWithItsControlCharactersEscaped) {
    const ScratchDirectory dir;
    // A regular file for the snapshot case to use as if it were a folder: a path leading on below
    // it fails with "Not a directory". The other cases do not use it.
    writeFile(dir / "file", "x");
    const ProgramRun run = runProgramHeadless("", {{GetParam().variable, GetParam().value(dir)}});
    EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
    EXPECT_EQ(run.standardError, startupFailure(GetParam().message(dir)));
    // Holds whatever the expected text says: if a case's message were itself written with a raw
    // control character, the comparison above could pass and this would fail.
    EXPECT_FALSE(holdsControlCharacter(run.standardError));
}

// In the values, \x1b and \a are single raw bytes; in the messages the doubled backslash makes the
// escape visible text, so byte 0x1B is expected as the four characters \x1B and byte 0x07 as \x07.
INSTANTIATE_TEST_SUITE_P(
    Values, OutsideValueTest,
    ::testing::Values(
        OutsideValue{
            "Display", "MOLVEKAN_DISPLAY", 2, [](const ScratchDirectory&) { return std::string("x\x1b]0;T\a"); },
            [](const ScratchDirectory&) {
                return std::string("MOLVEKAN_DISPLAY must be window, terminal or headless, not \"x\\x1B]0;T\\x07\"");
            }},
        OutsideValue{
            "Font", "MOLVEKAN_FONT", 255, [](const ScratchDirectory& d) { return (d / "no\x1b[2Jfont").string(); },
            [](const ScratchDirectory& d) {
                // No file of either name exists; the escaped path is built only to be compared
                // with the message.
                return "font " + (d / "no\\x1B[2Jfont").string() + ": cannot open it (No such file or directory)";
            }},
        OutsideValue{"SnapshotFolder", "MOLVEKAN_SNAPSHOT", 255,
                     [](const ScratchDirectory& d) { return (d / "file" / "\x1b]0;T\a" / "s").string(); },
                     [](const ScratchDirectory& d) {
                         // The message stops before the value's last part, "s": that part begins
                         // the snapshots' file names, and the folder to be made is the one above
                         // it.
                         return "snapshot folder " + (d / "file" / "\\x1B]0;T\\x07").string() +
                                ": cannot make it: Not a directory";
                     }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace molvekan::testing

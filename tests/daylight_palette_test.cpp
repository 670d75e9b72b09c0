// The daylight palette: every colour the program draws with (read from the colour lines of the
// snapshots of whole runs: the form, entries typed, a refused line, the results, a break with its
// key prompt) reaches a contrast of at least 4.5:1 against black by WCAG's relative luminance;
// each colour is a lighter version of its standard one, black stays black and the 16 stay apart.
// Snapshots keep the standard palette whatever palette the displays show.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/palette.h"
#include "tests/support/png_image.h"
#include "tests/support/program_runner.h"

namespace molvekan::testing {
namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const Rgb& rgb) {
    return 0.2126 * linear(rgb.red) + 0.7152 * linear(rgb.green) + 0.0722 * linear(rgb.blue);
}

double contrastOnBlack(const Rgb& rgb) { return (relativeLuminance(rgb) + 0.05) / 0.05; }

// The colours of the cells that hold something, over every snapshot of the run (lines 31 to 60
// of a text snapshot: one hex digit per cell, '.' for a blank one).
std::set<int> coloursDrawn(const ProgramRun& run) {
    std::set<int> colours;
    for (const std::string& text : run.snapshotTexts) {
        std::size_t line = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '\n') {
                ++line;
            } else if (line >= 30 && text[at] != '.') {
                colours.insert(std::stoi(std::string(1, text[at]), nullptr, 16));
            }
        }
    }
    return colours;
}

TEST(DaylightPaletteTest, EveryColourTheProgramDrawsWithHasAContrastOfAtLeast4p5OnBlack) {
    std::set<int> used;
    for (const char* keys : {"54\n0\n10\n0\n0\n1\nx,1\nj\n\n", "54\n1\x03"}) {
        const ProgramRun run = runProgramHeadless(keys);
        ASSERT_FALSE(run.snapshotTexts.empty()) << keys;
        const std::set<int> drawn = coloursDrawn(run);
        used.insert(drawn.begin(), drawn.end());
    }
    EXPECT_TRUE(used.count(1) == 1 && used.count(4) == 1) << "the blue entries and the red labels are there";
    for (const int colour : used) {
        const auto index = static_cast<std::size_t>(colour);
        EXPECT_GE(contrastOnBlack(kDaylightPalette[index]), 4.5)
            << "colour " << colour << " (standard: " << contrastOnBlack(kPalette[index]) << ":1)";
    }
}

TEST(DaylightPaletteTest, HoldsTheSameSixteenColoursEachLighterAndBlackStaysBlack) {
    EXPECT_EQ(relativeLuminance(kDaylightPalette[0]), 0.0);
    std::set<std::tuple<int, int, int>> distinct;
    for (std::size_t colour = 1; colour < 16; ++colour) {
        const Rgb& day = kDaylightPalette[colour];
        EXPECT_GE(relativeLuminance(day), relativeLuminance(kPalette[colour])) << colour;
        EXPECT_GE(contrastOnBlack(day), 5.0) << colour;
        distinct.insert({day.red, day.green, day.blue});
    }
    EXPECT_EQ(distinct.size(), 15u) << "no two colours alike";
    EXPECT_EQ(paletteNamed("daylight"), &kDaylightPalette);
    EXPECT_EQ(paletteNamed("standard"), &kPalette);
    EXPECT_EQ(paletteNamed("Daylight"), nullptr);
}

TEST(DaylightPaletteTest, SnapshotsKeepTheStandardPalette) {
    const std::string keys = "54\n0\n10\n0\n0\n1\nj\n\n";
    const ProgramRun standard = runProgramHeadless(keys);
    const ProgramRun daylight = runProgramHeadless(keys, {{"MOLVEKAN_PALETTE", "daylight"}});
    ASSERT_EQ(daylight.exitStatus, 0) << daylight.standardError;
    ASSERT_EQ(daylight.snapshotTexts.size(), standard.snapshotTexts.size());
    const auto standardPng = readPng(standard.snapshotDirectory / "s0008.png");
    const auto daylightPng = readPng(daylight.snapshotDirectory / "s0008.png");
    ASSERT_TRUE(standardPng && daylightPng);
    EXPECT_EQ(daylightPng->rgb, standardPng->rgb);
    EXPECT_TRUE(paletteIndices(*daylightPng)) << "every pixel a colour of the standard palette";
}

}  // namespace
}  // namespace molvekan::testing

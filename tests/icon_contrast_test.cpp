// The desktop icon (data/icons/, drawn by tools/draw_icons.py): its drawing stands out from its
// own background by a WCAG contrast ratio of at least 4.5:1, in the scalable icon and in every
// PNG drawn from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>

#include "tests/support/png_image.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

using Rgb = std::array<int, 3>;

const std::filesystem::path kIcons = std::filesystem::path(MOLVEKAN_SOURCE_DIR) / "data" / "icons";

// The relative luminance of an sRGB colour, each channel made linear first.
double luminance(const Rgb& colour) {
    double linear[3];
    for (int i = 0; i < 3; ++i) {
        const double c = colour[i] / 255.0;
        linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb hexColour(const std::string& hex) {
    const unsigned long value = std::stoul(hex, nullptr, 16);
    return {static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)};
}

// The colour that an attribute of the first element of a kind gives, in the scalable icon.
Rgb svgColour(const std::string& svg, const std::string& element, const std::string& attribute) {
    std::smatch found;
    const std::regex pattern("<" + element + "[^>]* " + attribute + "=\"#([0-9A-Fa-f]{6})\"");
    if (!std::regex_search(svg, found, pattern)) ADD_FAILURE() << "no " << attribute << " colour on a " << element;
    return found.empty() ? Rgb{} : hexColour(found[1]);
}

// The colours of an image by how many pixels have each, most first.
std::vector<std::pair<Rgb, int>> coloursByCount(const RgbImage& image) {
    std::map<Rgb, int> counts;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        ++counts[{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]}];
    std::vector<std::pair<Rgb, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

TEST(IconContrastTest, TheRatioIsTheOneOfTheGuidelines) {
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.005) << "the darkest grey that passes";
    EXPECT_NEAR(contrastRatio({0, 0, 0xAA}, {0, 0, 0}), 1.58, 0.005);
    EXPECT_EQ(contrastRatio({0, 0, 0xAA}, {0, 0, 0}), contrastRatio({0, 0, 0}, {0, 0, 0xAA}));
}

TEST(IconContrastTest, TheDrawingStandsOutFromItsBackground) {
    const auto svg = readFile(kIcons / "molvekan.svg");
    ASSERT_TRUE(svg);
    const Rgb background = svgColour(*svg, "rect", "fill");
    const Rgb drawing = svgColour(*svg, "polygon", "stroke");
    EXPECT_GE(contrastRatio(drawing, background), 4.5);
    // Each size is drawn in the same two colours: the background the most of its pixels, the
    // drawing the most of the rest (the others are the edges, where the two blend).
    for (const int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string name = "molvekan-" + std::to_string(size) + ".png";
        const auto image = readPng(kIcons / name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, size) << name;
        const auto colours = coloursByCount(*image);
        ASSERT_GE(colours.size(), 2u) << name;
        EXPECT_EQ(colours[0].first, background) << name;
        EXPECT_EQ(colours[1].first, drawing) << name;
    }
}

}  // namespace
}  // namespace molvekan::testing

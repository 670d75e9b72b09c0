// The web build's numbers against this build's: the arithmetic probe of the web build runs under
// Node over the same inputs as the probe's functions here, and every line of results must be the
// same. Geometry: the worked examples, the edge cases of the course, 100,000 entries over the whole
// ranges of the form and 20,000 entries of any Single (faults included), every stored value bit
// for bit. Also the number conversion of typed lines and the templates' texts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>

#include "tests/cross_build/cross_build_trace.h"
#include "tests/support/random_singles.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"
#include "tests/support/web_build.h"

namespace molvekan::testing {
namespace {

using cross_build::Probe;
using cross_build::singleBits;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// The web build's results for the inputs, one line each; a failure when the probe cannot run.
std::vector<std::string> webResults(const char* probeName, const std::vector<std::string>& inputs) {
    if (!std::filesystem::exists(webArithmeticProbe())) {
        ADD_FAILURE() << webArithmeticProbe() << " is missing: build the web page first (make web)";
        return {};
    }
    const ScratchDirectory dir;
    {
        std::ofstream in(dir / "input.txt", std::ios::binary);
        for (const std::string& line : inputs) in << line << '\n';
    }
    const NodeRun run = runNode(
        {webArithmeticProbe().string(), probeName, (dir / "input.txt").string(), (dir / "output.txt").string()});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    return linesOf(readFile(dir / "output.txt").value_or(""));
}

// Every input gives the same line in both builds; the first few differences are shown.
void expectSameInBothBuilds(Probe probe, const char* probeName, const std::vector<std::string>& inputs,
                            std::vector<std::string>* nativeLines = nullptr) {
    const std::vector<std::string> web = webResults(probeName, inputs);
    ASSERT_EQ(web.size(), inputs.size()) << "the web probe gave a line for each input";
    int differences = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string native = cross_build::traceLine(probe, inputs[i]);
        if (nativeLines != nullptr) nativeLines->push_back(native);
        if (native == web[i]) continue;
        if (++differences <= 5) {
            ADD_FAILURE() << "input " << inputs[i] << "\n native: " << native << "\n    web: " << web[i];
        }
    }
    EXPECT_EQ(differences, 0) << "of " << inputs.size() << " inputs";
}

std::string entryLine(const std::array<float, 6>& entry) {
    std::string line;
    for (const float value : entry) {
        if (!line.empty()) line += ' ';
        line += singleBits(value);
    }
    return line;
}

// As a user types them: whole numbers, or two decimals, or any value in the range.
float typed(std::mt19937_64& random, double low, double high) {
    const double value = std::uniform_real_distribution<double>(low, high)(random);
    switch (random() % 3) {
        case 0: return static_cast<float>(std::round(value));
        case 1: return static_cast<float>(std::round(value * 100) / 100);
        default: return static_cast<float>(value);
    }
}

std::vector<std::string> geometryInputs() {
    std::vector<std::string> inputs = {
        // The worked examples.
        entryLine({54, 0, 10, 0, 0, 1}),
        entryLine({54, 0, 10, 0, 90, 1}),
        entryLine({54, 30, 10, 45, 225, 0.8f}),
        // Leg 0, course 360, minutes of 60 and more, the prime meridian, negative degrees.
        entryLine({54.5f, 0, 10, 0, 0, 0}),
        entryLine({54, 0, 10, 0, 360, 1}),
        entryLine({54, 75, 10, 0, 0, 1}),
        entryLine({51, 28, 0, 0.5f, 270, 2}),
        entryLine({-33, 52, -70, 30, 135, 5}),
        // Near the pole, beyond it, and the faults: an enormous latitude, an enormous course.
        entryLine({89, 59, 10, 0, 0, 10}),
        entryLine({120, 0, 10, 0, 45, 3}),
        entryLine({1e38f, 0, 10, 0, 0, 1}),
        entryLine({54, 0, 10, 0, 1.3e11f, 1}),
        entryLine({54, 0, 10, 0, 90, 3e38f}),
    };
    std::mt19937_64 random(12);
    for (int i = 0; i < 100000; ++i) {
        inputs.push_back(
            entryLine({typed(random, -90, 90), typed(random, 0, 60), typed(random, -180, 180), typed(random, 0, 60),
                       typed(random, i % 10 == 0 ? -1000 : 0, i % 10 == 0 ? 1000 : 360),
                       typed(random, 0, i % 10 == 0 ? 1000 : 20)}));
    }
    for (int i = 0; i < 20000; ++i) {
        std::array<float, 6> entry{};
        for (float& value : entry) value = random() % 2 == 0 ? anyFiniteSingle(random) : typed(random, -1e6, 1e6);
        inputs.push_back(entryLine(entry));
    }
    return inputs;
}

TEST(CrossBuildTest, TheGeometryStoresTheSameSinglesInBothBuilds) {
    std::vector<std::string> native;
    expectSameInBothBuilds(Probe::Geometry, "geometry", geometryInputs(), &native);
    ASSERT_FALSE(native.empty());
    EXPECT_EQ(native[0].substr(0, 17), "454A8000 00000000") << "the first worked example starts at 3240 minutes";
    // The inputs reach every way a computation ends.
    const auto count = [&](const std::string& what) {
        return std::count_if(native.begin(), native.end(),
                             [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_GT(count(" fault 6 "), 0) << "Overflow";
    EXPECT_GT(count(" fault 5 "), 0) << "Illegal function call";
    EXPECT_GT(native.size() - count(" fault "), 100000u) << "complete computations";
}

std::vector<std::string> numberInputs() {
    std::vector<std::string> inputs = {
        "",
        "1.5",
        "1,5",
        " 12 ",
        "1 2",
        "- 5",
        "12abc",
        "1e3",
        "1D3",
        "1E",
        ".5",
        ".",
        "-",
        "&H1F",
        "&HFFFF",
        "&17",
        "&H",
        "12%",
        "1.5%",
        "3E38",
        "4E38",
        "1E400",
        "4E38x",
        "\x01",
        "2.675",
        "0.005",
        "1e-45",
        "1e-46",
        "3.4028235E+38",
        "3.40282357E+38",
        "123456789012345678901234567890",
        "&HFFFFFFFF",
        "&o777",
        "32767%",
        "32768%",
    };
    std::mt19937_64 random(34);
    constexpr std::string_view kAlphabet = "0123456789.+-eEdD&HhOo%!# ,x";
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        for (auto n = random() % 16; n > 0; --n) line += kAlphabet[random() % kAlphabet.size()];
        inputs.push_back(line);
    }
    char text[64];
    for (int i = 0; i < 30000; ++i) {
        const float value = anyFiniteSingle(random);
        const float next = std::nextafter(value, INFINITY);
        // Halfway between two Singles, exactly, and the shortest forms around a value.
        std::snprintf(text, sizeof text, "%.40g", (static_cast<double>(value) + next) / 2);
        inputs.emplace_back(text);
        std::snprintf(text, sizeof text, i % 2 == 0 ? "%.9g" : "%.17e", static_cast<double>(value));
        inputs.emplace_back(text);
    }
    return inputs;
}

TEST(CrossBuildTest, NumbersTypedConvertTheSameInBothBuilds) {
    expectSameInBothBuilds(Probe::Numbers, "numbers", numberInputs());
}

std::vector<std::string> templateInputs() {
    const std::vector<std::string> templates = {"  ##", "  ##.##", "  ###", "  #.##",        " ##", " ###.##",
                                                " ###", "#",       ".##",   "########.####", ""};
    const float edges[] = {0,       0.5f,    2.5f,   12.345f,   59.995f,      180,       -5,     -0.004f,
                           -0.5f,   -12.25f, 123,    1234.567f, 1e10f,        -1e10f,    2.675f, 0.005f,
                           99.995f, 9.996f,  123456, 1234567,   1000000.125f, 1234567.5f};
    std::vector<std::string> inputs;
    std::mt19937_64 random(56);
    for (const std::string& t : templates) {
        for (const float value : edges) inputs.push_back(t + "|" + singleBits(value));
        for (int i = 0; i < 4000; ++i) {
            const float value = i % 2 == 0 ? anyFiniteSingle(random) : typed(random, -2000, 2000) + 0.005f;
            inputs.push_back(t + "|" + singleBits(value));
        }
    }
    return inputs;
}

TEST(CrossBuildTest, TemplatesWriteTheSameTextsInBothBuilds) {
    expectSameInBothBuilds(Probe::Templates, "templates", templateInputs());
}

}  // namespace
}  // namespace molvekan::testing

// The web page in a real browser against the headless program: Chromium (headless, through
// playwright-core, the page opened from the file system) types a whole run, umlaut included, and
// the canvas read back at each prompt must equal the headless snapshot of the same keys pixel for
// pixel; in the input cursor's cell the picture is the snapshot with the cursor XOR-ed in. After the
// closing Enter the page shows the cleared picture and its line, and Enter starts a new run.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/picture.h"
#include "tests/support/fake_platform.h"
#include "tests/support/png_picture.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_text.h"
#include "tests/support/web_build.h"

namespace molvekan::testing {
namespace {

constexpr int kBytesPerPixel = 4;

// The keys of the run, in steps that end where the program waits again.
struct Step {
    const char* keys;
    const char* capture;
    int snapshot;  // the headless snapshot of the same moment; 0: the page has ended
    CursorOverlay cursor;
};

constexpr CursorOverlay cursorAt(int row, int column, std::uint8_t colour) { return {true, row, column, false, colour}; }

const Step kSteps[] = {
    {"", "form", 1, cursorAt(23, 46, 1)},
    {"54\n0\n10\n0\n0\n1\n", "confirmation", 7, cursorAt(30, 52, 14)},
    // A refused answer with an umlaut: it stays on row 30 while rows 1 to 29 scroll.
    {"\xC3\xA4,x\n", "refused", 8, cursorAt(29, 3, 14)},
    {"j\n", "results", 9, cursorAt(30, 77, 1)},
    {"\n", "ended", 0, {}},
    {"\n", "restarted", 1, cursorAt(23, 46, 1)},
};

std::string headlessKeys() {
    std::string keys;
    for (const Step& step : kSteps) {
        if (std::string_view(step.capture) != "restarted") keys += step.keys;
    }
    return keys;
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += std::string("\\") + c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void writeScript(const std::filesystem::path& path) {
    std::ofstream script(path);
    script << "[";
    for (const Step& step : kSteps) {
        script << (&step == kSteps ? "" : ",") << "{\"keys\":" << jsonString(step.keys)
               << ",\"capture\":" << jsonString(step.capture) << "}";
    }
    script << "]";
}

// The snapshot as the page must show it: with the cursor laid in where the line editor waits.
std::vector<std::uint8_t> expectedPicture(const RgbPicture& snapshot, const CursorOverlay& cursor) {
    Surface indices;
    for (std::size_t i = 0; i < indices.pixels.size(); ++i) {
        const std::uint8_t* p = &snapshot.rgb[i * 3];
        for (std::uint8_t c = 0; c < kPalette.size(); ++c) {
            if (kPalette[c].red == p[0] && kPalette[c].green == p[1] && kPalette[c].blue == p[2]) indices.pixels[i] = c;
        }
    }
    Surface picture;
    composePicture(indices, cursor, testFont(), picture);
    std::vector<std::uint8_t> rgba;
    for (const std::uint8_t index : picture.pixels) {
        rgba.insert(rgba.end(), {kPalette[index].red, kPalette[index].green, kPalette[index].blue, 0xFF});
    }
    return rgba;
}

bool inCell(int x, int y, const CursorOverlay& cursor) {
    return cursor.shown && x / kCellWidth == cursor.column - 1 && y / kCellHeight == cursor.row - 1;
}

// Counts the pixels that differ, the cursor's cell apart from the rest.
struct Differences {
    int outsideCursor = 0;
    int inCursor = 0;
    std::string first;
};

Differences compare(const std::string& canvas, const std::vector<std::uint8_t>& expected, const CursorOverlay& cursor) {
    Differences d;
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const auto at = static_cast<std::size_t>((y * kSurfaceWidth + x) * kBytesPerPixel);
            if (std::equal(&expected[at], &expected[at] + kBytesPerPixel,
                           reinterpret_cast<const std::uint8_t*>(&canvas[at]))) {
                continue;
            }
            (inCell(x, y, cursor) ? d.inCursor : d.outsideCursor)++;
            if (d.first.empty()) d.first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return d;
}

TEST(WebPageTest, AWholeRunShowsTheHeadlessSnapshotsPixelForPixel) {
    ASSERT_TRUE(std::filesystem::exists(webPage())) << webPage() << " is missing: build it first (make web)";
    const ProgramRun headless = runProgramHeadless(headlessKeys());
    ASSERT_EQ(headless.exitStatus, 0) << headless.standardOutput;
    ASSERT_EQ(headless.snapshotTexts.size(), 9u);
    EXPECT_NE(headless.row(8, 30).find("\xC3\xA4,x"), std::string::npos) << "the umlaut is on the refused line";

    const auto dir = freshTemporaryDirectory("molvekan-web-page");
    writeScript(dir / "script.json");
    const NodeRun browser = runNode({std::string(MOLVEKAN_BROWSER_TEST_DIR) + "/page_run.cjs", webPage().string(),
                                     (dir / "script.json").string(), dir.string()});
    ASSERT_EQ(browser.exitStatus, 0) << browser.output;
    const std::string report = readFile(dir / "report.json").value_or("");
    std::cout << "browser report: " << report << "\n";
    EXPECT_NE(report.find("\"outsideRequests\":[]"), std::string::npos) << "the page asks no server for anything";
    EXPECT_NE(report.find("\"pageErrors\":[]"), std::string::npos);
    EXPECT_NE(report.find("\"ended\":{\"state\":\"ended\",\"pageLine\":\"Programm beendet"), std::string::npos)
        << "the line to start again";
    EXPECT_NE(report.find("\"restarted\":{\"state\":\"waiting\",\"pageLine\":\"\"}"), std::string::npos);

    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.capture);
        const std::string canvas = readFile(dir / (std::string(step.capture) + ".rgba")).value_or("");
        ASSERT_EQ(canvas.size(), static_cast<std::size_t>(kSurfaceWidth * kSurfaceHeight * kBytesPerPixel));
        std::vector<std::uint8_t> expected;
        if (step.snapshot == 0) {
            expected = expectedPicture(RgbPicture{kSurfaceWidth, kSurfaceHeight,
                                                  std::vector<std::uint8_t>(kSurfaceWidth * kSurfaceHeight * 3, 0)},
                                       step.cursor);
        } else {
            char name[16];
            std::snprintf(name, sizeof name, "s%04d.png", step.snapshot);
            const auto snapshot = readRgbPng(headless.snapshotDirectory / name);
            ASSERT_TRUE(snapshot.has_value()) << name;
            expected = expectedPicture(*snapshot, step.cursor);
        }
        const Differences d = compare(canvas, expected, step.cursor);
        EXPECT_EQ(d.outsideCursor, 0) << d.first;
        EXPECT_EQ(d.inCursor, 0) << "the cursor's cell: " << d.first;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace molvekan::testing

// The web page on the screens it is used on, in Chromium: phones upright and on their side (touch,
// several device pixels per CSS pixel) and laptops. The picture fills the width of an upright
// phone and the height of a screen on its side; its canvas and what the screen shows, sampled
// back, are the headless snapshots pixel for pixel; every link, button and field is a target of at least
// 44x44 CSS pixels, and the page line fits the screen. A whole run through a phone's on-screen
// keyboard, its Backspace as key code 229; taps give the keyboard back; pinch zoom works. The
// daylight and whole-pixel settings, kept by the page. While the program waits the page asks for
// no timer or frame, shows no caret and lets its audio rest.
#include <gtest/gtest.h>

#include "tests/support/browser_run.h"
#include "tests/support/canvas_picture.h"
#include "tests/support/param_name.h"
#include "tests/support/program_runner.h"

namespace molvekan::testing {
namespace {

const std::string kEntries = "54\n0\n10\n0\n0\n1\n";

std::vector<double> numbers(const std::string& array) {
    std::vector<double> values;
    for (const std::string& item : jsonItems(array)) values.push_back(jsonNumber(item));
    return values;
}

// Every shown link, button and field at least 44x44 CSS pixels and clear of the picture; links
// and buttons in the window, the fields below the page line across its width (reached by
// scrolling down).
void expectTouchTargets(const std::string& page) {
    const std::vector<std::string> controls = jsonItems(jsonMember(page, "controls"));
    EXPECT_FALSE(controls.empty());
    for (const std::string& control : controls) {
        if (jsonMember(control, "shown") != "true") continue;
        SCOPED_TRACE(jsonMember(control, "text"));
        EXPECT_GE(jsonNumber(jsonMember(control, "width")), 44.0);
        EXPECT_GE(jsonNumber(jsonMember(control, "height")), 44.0);
        const bool field = jsonMember(control, "kind") == "\"input\"";
        EXPECT_EQ(jsonMember(control, field ? "acrossWindow" : "inWindow"), "true");
        EXPECT_EQ(jsonMember(control, "overlapsPicture"), "false");
    }
}

class WebScreenTest : public ::testing::TestWithParam<Device> {};

// The picture takes at least 90% of the width of an upright screen, of the height of one on its
// side; the canvas and the screen show the snapshots; the results' link and the page's buttons are
// touch targets; the closing line fits beside or below the picture.
TEST_P(WebScreenTest, ShowsTheWholePictureLargeAndEveryTargetAndLineFits) {
    const Device& device = GetParam();
    const ProgramRun headless = runProgramHeadless(kEntries + "j\n\n");
    ASSERT_EQ(headless.snapshotTexts.size(), 8u);
    const BrowserRun browser = runInBrowser({{{{"screenshot", "form"}}, "form"},
                                             {{{"type", kEntries + "j\n"}}, "results"},
                                             {{{"screenshot", "results"}}, "results-shot"},
                                             {{{"type", "\n"}}, "ended"}},
                                            {device});
    const std::string results = pageAt(browser, "results");
    const std::vector<double> box = numbers(jsonMember(results, "pictureBox"));
    ASSERT_EQ(box.size(), 4u) << results;
    const double width = box[2] - box[0];
    const double height = box[3] - box[1];
    if (device.height > device.width) {
        EXPECT_GE(width, 0.9 * device.width) << "upright: the picture across the width";
    } else {
        EXPECT_GE(height, 0.9 * device.height) << "on its side: the picture from top to bottom";
    }
    EXPECT_LE(box[2], device.width);
    EXPECT_LE(box[3], device.height);
    EXPECT_NEAR(width * 3, height * 4, 1.0) << "the picture's shape";
    EXPECT_EQ(jsonNumber(jsonMember(jsonMember(results, "window"), "ratio")), device.scale);

    const struct {
        const char* capture;
        const char* screenshot;
        int snapshot;
        CursorOverlay cursor;
    } shown[] = {{"form", "form", 1, cursorAt(23, 46, 1)}, {"results", "results", 8, cursorAt(30, 77, 1)}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.capture);
        expectPicture(browser.canvases.at(s.capture), snapshotPicture(headless, s.snapshot), s.cursor);
        const std::string sampled = sampledBack(browser.screenshots.at(s.screenshot), box, device.scale);
        expectPicture(sampled, snapshotPicture(headless, s.snapshot), s.cursor);
    }
    EXPECT_EQ(jsonMember(pageAt(browser, "form"), "pictureBox"), jsonMember(results, "pictureBox"));
    expectTouchTargets(results);
    EXPECT_EQ(jsonItems(jsonMember(results, "links")).size(), 3u) << "the card's, the marks' and the sentences' links";

    const std::string ended = pageAt(browser, "ended");
    EXPECT_EQ(jsonMember(ended, "state"), "\"ended\"");
    EXPECT_EQ(jsonMember(ended, "lineFits"), "true") << "the closing line and the buttons fit the screen";
    EXPECT_EQ(jsonMember(ended, "lineOverlapsPicture"), "false");
    expectTouchTargets(ended);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WebScreenTest,
    ::testing::Values(Device{"Phone390x844", 390, 844, 3, true}, Device{"Phone360x800", 360, 800, 3, true},
                      Device{"Phone412x915", 412, 915, 2.625, true}, Device{"PhoneOnItsSide844x390", 844, 390, 3, true},
                      Device{"Laptop1280x800", 1280, 800, 1, false}, Device{"Screen1920x1080", 1920, 1080, 1, false}),
    ParamName{});

constexpr Device kPhone{"Phone390x844", 390, 844, 3, true};

// An on-screen keyboard sends "Unidentified" keys (code 229) and edits the page's field; its
// Backspace is such a key too, the deletion coming as an input event (\b) or asked about first as
// a beforeinput event (\x7f). Taps on the picture and on the black page give the keyboard back.
TEST(WebOnScreenKeyboardTest, AWholeRunTypedOnAPhonesKeyboardWithItsBackspaceAndTaps) {
    // The same keys for the program: 8 is Backspace.
    const ProgramRun headless = runProgramHeadless("5\b54\n0\n10\n0\n0\n1x\b\nj\n\n");
    ASSERT_EQ(headless.snapshotTexts.size(), 8u);
    const BrowserRun browser = runInBrowser(
        {
            {{{"blur", ""}, {"tap", "picture"}}, "tapped-picture"},
            {{{"blur", ""}, {"tap", "black"}}, "tapped-black"},
            {{{"osk", "5\b54\n"}}, "latitude"},
            {{{"osk", "0\n10\n0\n0\n1x\x7f\n"}}, "confirmation"},
            {{{"osk", "j\n"}}, "results"},
            {{{"pinch", "2"}}, "pinched"},
        },
        {kPhone});
    for (const char* tapped : {"tapped-picture", "tapped-black"}) {
        EXPECT_EQ(jsonMember(pageAt(browser, tapped), "focused"), "\"keyboard-field\"") << tapped;
    }
    expectPicture(browser.canvases.at("latitude"), snapshotPicture(headless, 2), cursorAt(23, 52, 1));
    expectPicture(browser.canvases.at("confirmation"), snapshotPicture(headless, 7), cursorAt(30, 52, 14));
    expectPicture(browser.canvases.at("results"), snapshotPicture(headless, 8), cursorAt(30, 77, 1));
    EXPECT_EQ(jsonMember(pageAt(browser, "results"), "tones"), "[]") << "no key went astray";
    EXPECT_GE(jsonNumber(jsonMember(pageAt(browser, "pinched"), "zoom")), 1.5) << "pinch zoom is not blocked";
}

// Daylight shows the same picture in the daylight palette at once, and the page keeps it for the
// next visit; whole pixels show the picture at one device pixel per picture pixel on the phone.
TEST(WebSettingsTest, DaylightAndWholePixelsChangeThePictureAndAreKept) {
    const ProgramRun headless = runProgramHeadless(kEntries + "j\n\n");
    ASSERT_EQ(headless.snapshotTexts.size(), 8u);
    const BrowserRun browser = runInBrowser({{{}, "standard"},
                                             {{{"setting", "daylight-setting"}}, "daylight"},
                                             {{{"type", "54\n"}}, "daylight-typed"},
                                             {{{"reload", ""}}, "reloaded"},
                                             {{{"setting", "whole-scale-setting"}}, "whole"},
                                             {{{"setting", "daylight-setting"}}, "standard-again"}},
                                            {kPhone});
    const RgbImage form = snapshotPicture(headless, 1);
    expectPicture(browser.canvases.at("standard"), form, cursorAt(23, 46, 1));
    expectPicture(browser.canvases.at("daylight"), form, cursorAt(23, 46, 1), kDaylightPalette);
    expectPicture(browser.canvases.at("daylight-typed"), snapshotPicture(headless, 2), cursorAt(23, 52, 1),
                  kDaylightPalette);
    expectPicture(browser.canvases.at("reloaded"), form, cursorAt(23, 46, 1), kDaylightPalette);
    expectPicture(browser.canvases.at("standard-again"), form, cursorAt(23, 46, 1));

    const auto pressed = [&](const std::string& capture, const std::string& button) {
        for (const std::string& control : jsonItems(jsonMember(pageAt(browser, capture), "controls")))
            if (jsonMember(control, "text") == "\"" + button + "\"") return jsonMember(control, "pressed");
        return std::string();
    };
    EXPECT_EQ(pressed("standard", "Tageslicht"), "\"false\"");
    EXPECT_EQ(pressed("reloaded", "Tageslicht"), "\"true\"") << "the page keeps the setting";
    EXPECT_EQ(pressed("whole", "Ganze Pixel"), "\"true\"");
    const auto widthIn = [&](const std::string& capture) {
        const std::vector<double> box = numbers(jsonMember(pageAt(browser, capture), "pictureBox"));
        return box.size() == 4 ? (box[2] - box[0]) * kPhone.scale : 0.0;
    };
    EXPECT_NEAR(widthIn("reloaded"), 1168, 1) << "fitted to the width: 1170 device pixels";
    EXPECT_NEAR(widthIn("whole"), 640, 1) << "one device pixel per picture pixel";
}

// Waiting, the page asks for no timer and no animation frame, its keyboard field holds a
// selection (no caret blinks), and its audio context, resumed once at the first key, rests again
// after a tone.
TEST(WebQuietPageTest, WhileItWaitsNothingRunsOnThePage) {
    const BrowserRun browser = runInBrowser({{{{"idle", "form"}}, "form"},
                                             {{{"type", "54\n0\n10"}, {"idle", "typed"}}, "typed"},
                                             {{{"press", "ArrowUp"}, {"idle", "after-tone"}}, "after-tone"}});
    for (const char* capture : {"form", "typed", "after-tone"}) {
        SCOPED_TRACE(capture);
        EXPECT_EQ(jsonMember(jsonMember(browser.report, "idle"), capture),
                  R"({"timeouts":0,"intervals":0,"frames":0})");
        EXPECT_EQ(jsonMember(pageAt(browser, capture), "caretHidden"), "true");
        EXPECT_EQ(jsonMember(pageAt(browser, capture), "focused"), "\"keyboard-field\"");
    }
    EXPECT_EQ(jsonMember(pageAt(browser, "form"), "audioState"), "\"none\"") << "no sound before the first key";
    EXPECT_EQ(jsonMember(pageAt(browser, "typed"), "audioResumes"), "1") << "once, for all the keys typed";
    EXPECT_EQ(jsonMember(pageAt(browser, "typed"), "audioState"), "\"suspended\"");
    EXPECT_EQ(jsonItems(jsonMember(pageAt(browser, "after-tone"), "tones")).size(), 1u);
    EXPECT_EQ(jsonMember(pageAt(browser, "after-tone"), "audioState"), "\"suspended\"") << "resting after the tone";
}

}  // namespace
}  // namespace molvekan::testing

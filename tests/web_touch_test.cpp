// The page in a hand on a boat, in Chromium with touch on the phones it is used on: the keypad
// types a whole run (a west start with its minus key, an edit with its Backspace, the "j") to the
// headless snapshots of the same keys, every key at least 56x56 CSS pixels; after the end, swipes
// and taps leave the card and the downloads as they were; the card stands right below the page
// line, "Karte ↓" brings it to the top of the screen, its text at least 14 pixels with each of its
// lines on at most two lines of the screen, none wider than the window; and a reload shows the
// card and the downloads again, with their time.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/browser_run.h"
#include "tests/support/canvas_picture.h"
#include "tests/support/course_cases.h"
#include "tests/support/param_name.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

// The Solent start, west of Greenwich, with an edit of the course: "2255", Backspace.
const std::string kKeypadEntries = "50\n48\n-1\n-5\n2255\b\n1\n";

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> all;
    for (std::string word; in >> word;) all.push_back(word);
    return all;
}

std::vector<std::string> linkTexts(const std::string& page) {
    std::vector<std::string> texts;
    for (const std::string& link : jsonItems(jsonMember(page, "links"))) texts.push_back(jsonMember(link, "text"));
    return texts;
}

// The card shown on a phone: at least 14 pixels, each of its lines on one or two lines of the
// screen, nothing wider than the window, every word of the card downloaded in its place.
void expectCardInReach(const std::string& page, const std::string& downloaded) {
    const std::string card = jsonMember(page, "card");
    EXPECT_EQ(jsonMember(card, "shown"), "true");
    EXPECT_GE(jsonNumber(jsonMember(card, "fontPx")), 14.0) << card;
    EXPECT_EQ(jsonMember(card, "fitsWidth"), "true") << card;
    EXPECT_EQ(jsonMember(jsonMember(page, "scroll"), "sideways"), "false") << "the page never scrolls sideways";
    const std::vector<std::string> rows = jsonItems(jsonMember(card, "rows"));
    EXPECT_EQ(rows.size(), occurrences(downloaded, "\n") + 1);
    for (const std::string& row : rows) EXPECT_LE(jsonNumber(row), 2.0) << card;
    EXPECT_EQ(words(jsonText(jsonMember(card, "text"))), words(downloaded)) << "nothing cut";
}

class WebTouchTest : public ::testing::TestWithParam<Device> {};

TEST_P(WebTouchTest, TheKeypadTypesARunAndTheCardStaysInReach) {
    const Device& device = GetParam();
    const ProgramRun headless = runProgramHeadless(kKeypadEntries + "j\n\n");
    ASSERT_EQ(headless.snapshotTexts.size(), 8u);
    const BrowserRun browser = runInBrowser(
        {
            {{{"keypad", kKeypadEntries}}, "confirmation"},
            {{{"keypad", "j\n"}}, "results"},
            {{{"keypad", "\n"}, {"download", "Karte:card"}, {"download", "GPX:marks"}}, "ended"},
            {{{"swipes", "10"}, {"taps", "10"}, {"download", "GPX:marks-after"}}, "touched"},
            {{{"button", "card-jump"}}, "jumped"},
            {{{"reload", ""}, {"download", "Karte:card-reloaded"}}, "reloaded"},
        },
        {device});
    expectPicture(browser.canvases.at("confirmation"), snapshotPicture(headless, 7), cursorAt(30, 52, 14));
    expectPicture(browser.canvases.at("results"), snapshotPicture(headless, 8), cursorAt(30, 77, 1));

    const std::string results = pageAt(browser, "results");
    const std::vector<std::string> keys = jsonItems(jsonMember(results, "keypad"));
    EXPECT_EQ(keys.size(), 15u) << results;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_GE(jsonNumber(jsonMember(key, "width")), 56.0);
        EXPECT_GE(jsonNumber(jsonMember(key, "height")), 56.0);
        EXPECT_EQ(jsonMember(key, "inWindow"), "true");
        EXPECT_EQ(jsonMember(key, "overlapsPicture"), "false");
    }
    EXPECT_NEAR(jsonNumber(jsonMember(jsonMember(results, "card"), "gap")), 0.0, 1.0) << "the card right below";

    const std::string ended = pageAt(browser, "ended");
    EXPECT_EQ(jsonMember(ended, "state"), "\"ended\"");
    EXPECT_EQ(jsonMember(ended, "keypad"), "[]") << "no keypad once the run has ended";
    const std::string touched = pageAt(browser, "touched");
    EXPECT_EQ(jsonMember(touched, "state"), "\"ended\"") << "no swipe or tap starts a run";
    EXPECT_EQ(jsonMember(jsonMember(touched, "card"), "text"), jsonMember(jsonMember(ended, "card"), "text"));
    EXPECT_EQ(jsonMember(touched, "downloadsText"), jsonMember(ended, "downloadsText"));
    EXPECT_EQ(linkTexts(touched), linkTexts(ended));
    EXPECT_EQ(browser.canvases.at("touched"), browser.canvases.at("ended")) << "the picture stays";
    EXPECT_EQ(browser.downloads.at("marks-after"), browser.downloads.at("marks"));

    const std::string jumped = pageAt(browser, "jumped");
    EXPECT_NEAR(jsonNumber(jsonMember(jsonMember(jumped, "card"), "top")), 0.0, 1.0) << "one tap brings the card up";
    expectCardInReach(jumped, browser.downloads.at("card"));

    const std::string reloaded = pageAt(browser, "reloaded");
    EXPECT_EQ(jsonMember(jsonMember(reloaded, "card"), "text"), jsonMember(jsonMember(ended, "card"), "text"));
    EXPECT_EQ(jsonMember(jsonMember(reloaded, "card"), "keptNote").rfind("\"Letzte Ergebnisse vom 20", 0), 0u)
        << reloaded;
    EXPECT_EQ(linkTexts(reloaded), linkTexts(ended));
    EXPECT_EQ(browser.downloads.at("card-reloaded"), browser.downloads.at("card"));
    expectCardInReach(reloaded, browser.downloads.at("card"));
}

INSTANTIATE_TEST_SUITE_P(Phones, WebTouchTest,
                         ::testing::Values(Device{"Phone390x844", 390, 844, 3, true},
                                           Device{"Phone360x640", 360, 640, 2, true},
                                           Device{"PhoneOnItsSide844x390", 844, 390, 3, true}),
                         ParamName{});

}  // namespace
}  // namespace molvekan::testing

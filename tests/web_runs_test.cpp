// The page's runs one after another, in Chromium: once a run has ended, only "Neuer Lauf" or a new
// press of Enter starts the next (not the repeats of the Enter that ended it, held down, nor a
// click); the results stay below the picture into the next run and across a reload, with their
// time, until the next confirmed pass replaces them; and leaving the page asks first only while
// entries are typed and not yet confirmed.
#include <gtest/gtest.h>

#include "tests/support/browser_run.h"
#include "tests/support/canvas_picture.h"
#include "tests/support/course_cases.h"
#include "tests/support/program_runner.h"

namespace molvekan::testing {
namespace {

std::string keptNote(const BrowserRun& browser, const std::string& capture) {
    return jsonText(jsonMember(jsonMember(pageAt(browser, capture), "card"), "keptNote"));
}

std::string asks(const BrowserRun& browser, const std::string& capture) {
    return jsonMember(pageAt(browser, capture), "asksBeforeLeaving");
}

TEST(WebRunsTest, ANewRunOnlyWhenAskedForAndTheResultsKeptTillTheNextPass) {
    const std::string solent = wholeRunKeys(kCourseCases[3]);
    const std::string sydney = wholeRunKeys(kCourseCases[4]);
    const BrowserRun browser = runInBrowser({
        {{}, "form"},
        {{{"type", "50"}}, "typing"},
        {{{"type", solent.substr(2, solent.size() - 3)}, {"download", "Karte:solent"}}, "results"},
        {{{"hold", "5"}}, "held"},
        {{{"tap", "picture"}, {"tap", "black"}}, "clicked"},
        {{{"press", "Enter"}}, "second-run"},
        {{{"type", "5"}}, "second-typing"},
        {{{"reload", ""}, {"download", "Karte:reloaded"}}, "reloaded"},
        {{{"type", sydney.substr(0, sydney.size() - 1)}, {"download", "Karte:sydney"}}, "sydney"},
        {{{"press", "Enter"}}, "sydney-ended"},
        {{{"button", "new-run"}}, "third-run"},
        {{{"reload", ""}, {"download", "Karte:sydney-reloaded"}}, "sydney-reloaded"},
    });
    EXPECT_EQ(asks(browser, "form"), "false") << "nothing typed yet";
    EXPECT_EQ(asks(browser, "typing"), "true") << "an entry typed, not confirmed";
    EXPECT_EQ(asks(browser, "results"), "false") << "confirmed";
    EXPECT_EQ(keptNote(browser, "results"), "") << "this run's own results";

    EXPECT_EQ(jsonMember(pageAt(browser, "held"), "state"), "\"ended\"") << "the held Enter's repeats start no run";
    EXPECT_EQ(jsonMember(pageAt(browser, "clicked"), "state"), "\"ended\"") << "a click starts no run";
    EXPECT_EQ(asks(browser, "held"), "false");

    const std::string second = pageAt(browser, "second-run");
    EXPECT_EQ(jsonMember(second, "state"), "\"waiting\"") << "a new press of Enter starts the next run";
    EXPECT_EQ(jsonMember(jsonMember(second, "card"), "text"),
              jsonMember(jsonMember(pageAt(browser, "results"), "card"), "text"))
        << "the results stay into the next run";
    EXPECT_EQ(jsonMember(second, "links"), jsonMember(pageAt(browser, "results"), "links"));
    EXPECT_EQ(keptNote(browser, "second-run").rfind("Letzte Ergebnisse vom 20", 0), 0u)
        << keptNote(browser, "second-run");
    EXPECT_EQ(asks(browser, "second-run"), "false");
    EXPECT_EQ(asks(browser, "second-typing"), "true");

    EXPECT_EQ(browser.downloads.at("reloaded"), browser.downloads.at("solent")) << "kept across a reload";
    EXPECT_EQ(keptNote(browser, "reloaded"), keptNote(browser, "second-run")) << "with their time";
    EXPECT_EQ(asks(browser, "reloaded"), "false");

    EXPECT_NE(browser.downloads.at("sydney"), browser.downloads.at("solent"));
    EXPECT_EQ(keptNote(browser, "sydney"), "") << "the next confirmed pass replaces them";
    EXPECT_EQ(jsonMember(pageAt(browser, "third-run"), "state"), "\"waiting\"") << "\"Neuer Lauf\" starts a run";
    EXPECT_EQ(browser.downloads.at("sydney-reloaded"), browser.downloads.at("sydney"));
}

// A pass with a mark beyond a pole is confirmed too: its line takes the place of the card kept.
TEST(WebRunsTest, APassWithoutACardReplacesTheKeptCardWithItsLine) {
    const BrowserRun browser = runInBrowser({
        {{{"type", wholeRunKeys(kCourseCases[0])}}, "ended"},
        {{{"press", "Enter"}, {"type", "89\n0\n10\n0\n0\n120\nj\n"}}, "pole"},
        {{{"reload", ""}}, "reloaded"},
    });
    EXPECT_EQ(jsonMember(jsonMember(pageAt(browser, "ended"), "card"), "shown"), "true");
    for (const char* capture : {"pole", "reloaded"}) {
        SCOPED_TRACE(capture);
        EXPECT_EQ(jsonMember(jsonMember(pageAt(browser, capture), "card"), "shown"), "false");
        EXPECT_EQ(jsonMember(pageAt(browser, capture), "links"), "[]");
        EXPECT_EQ(jsonMember(pageAt(browser, capture), "downloadsText"),
                  "\"Keine Karte: MARK1 liegt jenseits des Pols, auf 91\u00B0 Breite, keine GPX-Datei\"");
    }
}

}  // namespace
}  // namespace molvekan::testing

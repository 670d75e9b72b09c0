// The web page in a real browser against the headless program: Chromium (headless, through
// playwright-core, the page opened from the file system) types whole runs, umlaut and editing keys
// included, and the canvas read back at each prompt must equal the headless snapshot of the same
// keys pixel for pixel; in the input cursor's cell the picture is the snapshot with the cursor
// XOR-ed in. After the closing Enter the page keeps the run's last picture and shows its line, and
// Enter starts a new run; a break shows the key prompt as on a console; the bell is a square wave;
// the picture is re-fitted when the window changes. After the results the mark-laying card stands
// below the picture, and "Karte" and "GPX" links outside the picture download the card and the
// marks file that the native program writes for the same keys (the variation from the page's
// field); a mark beyond a pole gets a line saying why instead, and a new run takes the old ones away.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "platform/bell_tone.h"
#include "tests/support/browser_run.h"
#include "tests/support/canvas_picture.h"
#include "tests/support/course_cases.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/screen_reader.h"
#include "tests/support/scrolling_runs.h"
#include "tests/support/test_text.h"
#include "tests/support/utc_time.h"
#include "tests/support/web_build.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

// One file to copy: the program inlined as data, no script, style or picture fetched from elsewhere,
// at most 400 KB as written, for a phone on a slow line.
TEST(WebPageTest, IsOneSelfContainedFileOfAtMost400KB) {
    const std::optional<std::string> page = readFile(webPage());
    ASSERT_TRUE(page.has_value()) << webPage() << " is missing: build it first (make web)";
    EXPECT_LE(page->size(), 400'000u);
    EXPECT_NE(page->find("<title>molvekan</title>"), std::string::npos);
    EXPECT_NE(page->find("data:application/octet-stream;base64,"), std::string::npos) << "the program inside";
    for (const char* reference : {"src=", "href=", "@import", "url("}) {
        EXPECT_EQ(page->find(reference), std::string::npos) << reference;
    }
}

TEST(WebPageTest, AWholeRunShowsTheHeadlessSnapshotsPixelForPixel) {
    // A refused answer with an umlaut stays on row 30 while rows 1 to 29 scroll.
    const ProgramRun headless = runProgramHeadless("54\n0\n10\n0\n0\n1\n\xC3\xA4,x\nj\n\n");
    ASSERT_EQ(headless.exitStatus, 0) << headless.standardOutput;
    ASSERT_EQ(headless.snapshotTexts.size(), 9u);
    EXPECT_NE(headless.row(8, 30).find("\xC3\xA4,x"), std::string::npos) << "the umlaut is on the refused line";

    const BrowserRun browser = runInBrowser({
        {{}, "form"},
        {{{"type", "54\n0\n10\n0\n0\n1\n"}}, "confirmation"},
        {{{"type", "\xC3\xA4,x\n"}}, "refused"},
        {{{"type", "j\n"}}, "results"},
        {{{"type", "\n"}}, "ended"},
        {{{"type", "\n"}}, "restarted"},
    });
    const struct {
        const char* capture;
        int snapshot;
        CursorOverlay cursor;
    } checks[] = {
        {"form", 1, cursorAt(23, 46, 1)},      {"confirmation", 7, cursorAt(30, 52, 14)},
        {"refused", 8, cursorAt(29, 3, 14)},   {"results", 9, cursorAt(30, 77, 1)},
        {"restarted", 1, cursorAt(23, 46, 1)},
    };
    for (const auto& check : checks) {
        SCOPED_TRACE(check.capture);
        expectPicture(browser.canvases.at(check.capture), snapshotPicture(headless, check.snapshot), check.cursor);
    }
    SCOPED_TRACE("ended");
    expectPicture(browser.canvases.at("ended"), snapshotPicture(headless, 9), {});
    EXPECT_NE(browser.report.find("\"ended\":{\"state\":\"ended\",\"pageLine\":\"Programm beendet"), std::string::npos)
        << "the line to start again";
    EXPECT_NE(browser.report.find("\"restarted\":{\"state\":\"waiting\",\"pageLine\":\"\","), std::string::npos);
}

// Refusals that scroll the form: the page shows it drawn in place at every prompt, as headless.
class WebScrollingRunTest : public ::testing::TestWithParam<ScrollingRun> {};

TEST_P(WebScrollingRunTest, ShowsEachHeadlessSnapshotOfTheRunPixelForPixel) {
    const ScrollingRun& scrolling = GetParam();
    const ProgramRun headless = runProgramHeadless(joinedLines(scrolling.lines));
    ASSERT_EQ(headless.exitStatus, 0) << headless.standardOutput;
    ASSERT_EQ(headless.snapshotTexts.size(), scrolling.lines.size());
    std::vector<Step> steps{{{}, "1"}};
    for (std::size_t n = 1; n < scrolling.lines.size(); ++n) {
        steps.push_back({{{"type", scrolling.lines[n - 1] + "\n"}}, std::to_string(n + 1)});
    }
    const BrowserRun browser = runInBrowser(steps);
    for (std::size_t n = 1; n <= scrolling.lines.size(); ++n) {
        SCOPED_TRACE("prompt " + std::to_string(n));
        expectPicture(browser.canvases.at(std::to_string(n)), snapshotPicture(headless, static_cast<int>(n)),
                      scrolling.promptCursor(n));
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, WebScrollingRunTest, ::testing::ValuesIn(kScrollingRuns),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WebPageTest, EditingKeysAndTheBreakWorkAsOnAConsole) {
    // Up (the bell), 5, Left, Ins, 4, End, x, Backspace, Enter gives 45; the same keys as a
    // terminal sends them. The minutes, 30, come from an on-screen keyboard composing them.
    const ProgramRun headless = runProgramHeadless("\x1b[A5\x1b[D\x1b[2~4\x1b[Fx\b\n30\n10\n0\n0\n1\nj\x03");
    ASSERT_GE(headless.snapshotTexts.size(), 7u);
    const BrowserRun browser = runInBrowser({
        {{{"press", "ArrowUp"},
          {"type", "5"},
          {"press", "ArrowLeft"},
          {"press", "Insert"},
          {"type", "4"},
          {"press", "End"},
          {"type", "x"},
          {"press", "Backspace"},
          {"press", "Enter"}},
         "edited"},
        // A larger window takes the picture at two device pixels per picture pixel.
        {{{"compose", "30"}, {"press", "Enter"}, {"type", "10\n0\n0\n1\n"}, {"viewport", "1400x1100"}}, "confirmation"},
        {{{"type", "j"}, {"press", "Control+c"}}, "break"},
        {{{"type", "a"}}, "ended"},
    });
    {
        SCOPED_TRACE("edited");
        expectPicture(browser.canvases.at("edited"), snapshotPicture(headless, 2), cursorAt(23, 52, 1));
    }
    {
        SCOPED_TRACE("confirmation");
        expectPicture(browser.canvases.at("confirmation"), snapshotPicture(headless, 7), cursorAt(30, 52, 14));
    }
    // The tone's pitch and length are the program's, the same as the window's.
    EXPECT_NE(browser.report.find("\"edited\":{\"state\":\"waiting\",\"pageLine\":\"\",\"pictureSize\":\"640px 480px\","
                                  "\"tones\":[{\"type\":\"square\",\"hertz\":" +
                                  std::to_string(kBellFrequencyHz) +
                                  ",\"milliseconds\":" + std::to_string(kBellDurationMs) + "}],"),
              std::string::npos)
        << "one tone for Up, the picture at one device pixel per picture pixel in 800x600";
    EXPECT_NE(browser.report.find("\"pictureSize\":\"1280px 960px\""), std::string::npos) << "re-fitted to 1400x1100";
    // The key prompt waits on the page as on a console; the headless run has none to compare.
    const Surface broken = surfaceOf(browser.canvases.at("break"));
    EXPECT_EQ(cellsText(broken, 30, 50, 59), "? j*Break*");
    EXPECT_EQ(cellsText(broken, 29, 1, 31), "Hit any key to return to system");
    EXPECT_NE(browser.report.find("\"break\":{\"state\":\"waiting\""), std::string::npos);
    EXPECT_NE(browser.report.find("\"ended\":{\"state\":\"ended\""), std::string::npos) << "any key ends the run";
}

// The three links a page with marks shows: beside the picture, in the window, served from memory.
const std::string kLinks =
    R"([{"text":"Karte","download":"molvekan-karte.txt","scheme":"blob:","overlapsPicture":false,)"
    R"("inWindow":true},{"text":"GPX","download":"molvekan-marks.gpx","scheme":"blob:",)"
    R"("overlapsPicture":false,"inWindow":true},{"text":"NMEA","download":"molvekan-marks.nmea",)"
    R"("scheme":"blob:","overlapsPicture":false,"inWindow":true}])";

// A document with its time of writing cut out (the GPX <time>, the card's second line), and that time.
struct TimedDocument {
    std::string untimed;
    std::string time;
};

TimedDocument splitTime(const std::string& document) {
    static const std::regex time("<time>([^<]*)</time>|\nmolvekan, ([^\n]*) UTC\n");
    std::smatch found;
    if (!std::regex_search(document, found, time)) return {document, ""};
    return {found.prefix().str() + "<time/>" + found.suffix().str(),
            found[1].matched ? found[1].str() : found[2].str()};
}

// What the native program writes under MOLVEKAN_MARKS, MOLVEKAN_CARD and MOLVEKAN_NMEA (a file)
// for the case, and its results snapshot.
struct NativeOutputs {
    std::string marks;
    std::string card;
    std::string nmea;
    RgbImage results;
};

NativeOutputs nativeOutputs(const CourseCase& course, const std::string& variation = "",
                            std::map<std::string, std::string> environment = {}) {
    const ScratchDirectory dir;
    environment.insert({{"MOLVEKAN_MARKS", (dir / "marks.gpx").string()},
                        {"MOLVEKAN_CARD", (dir / "card.txt").string()},
                        {"MOLVEKAN_NMEA", (dir / "marks.nmea").string()}});
    if (!variation.empty()) environment["MOLVEKAN_VARIATION"] = variation;
    const ProgramRun run = runProgramHeadless(wholeRunKeys(course), environment);
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(run.snapshotTexts.size(), 8u);
    return {readFile(dir / "marks.gpx").value_or("no marks file"), readFile(dir / "card.txt").value_or("no card"),
            readFile(dir / "marks.nmea").value_or("no sentences"), snapshotPicture(run, 8)};
}

// Every worked case in turn in one page: no links or card before the first results; after them the
// card below the picture and its three links, which stay when the run has ended (following one
// then starts no new run), while the picture stays as it was, and into the next run, until its
// own results replace them. The card, the GPX and the NMEA sentences are those of the native
// program for the same keys, apart from the time.
TEST(WebPageTest, AfterTheResultsTheCardAndTheMarksAreThoseOfTheNativeProgram) {
    std::vector<Step> steps{{{}, "form"}};
    for (std::size_t i = 0; i < kCourseCases.size(); ++i) {
        const std::string n = std::to_string(i);
        const std::string keys = wholeRunKeys(kCourseCases[i]);
        steps.push_back({{{"type", keys.substr(0, keys.size() - 3)}}, "confirmation-" + n});
        steps.push_back({{{"type", "j\n"}}, "results-" + n});
        steps.push_back({{{"download", "Karte:card-" + n},
                          {"download", "GPX:marks-" + n},
                          {"download", "NMEA:nmea-" + n},
                          {"type", "\n"}},
                         "ended-" + n});
        steps.push_back({{{"download", "GPX:after-end-" + n}}, "downloaded-" + n});
        steps.push_back({{{"type", "\n"}}, "restarted-" + n});
    }
    const std::string before = utcNow();
    const BrowserRun browser = runInBrowser(steps);
    const std::string after = utcNow();

    const std::string pictureBox = jsonMember(pageAt(browser, "form"), "pictureBox");
    EXPECT_EQ(jsonMember(pageAt(browser, "form"), "links"), "[]");
    for (std::size_t i = 0; i < kCourseCases.size(); ++i) {
        SCOPED_TRACE(kCourseCases[i].name);
        const std::string n = std::to_string(i);
        const NativeOutputs native = nativeOutputs(kCourseCases[i]);
        if (i == 0) {
            EXPECT_EQ(jsonMember(pageAt(browser, "confirmation-" + n), "links"), "[]") << "none before the results";
            EXPECT_EQ(jsonMember(jsonMember(pageAt(browser, "confirmation-" + n), "card"), "shown"), "false");
        }
        const std::string results = pageAt(browser, "results-" + n);
        EXPECT_EQ(jsonMember(results, "links"), kLinks);
        EXPECT_EQ(jsonMember(results, "pictureBox"), pictureBox) << "the picture stays where it was";
        EXPECT_EQ(jsonMember(jsonMember(results, "card"), "belowPicture"), "true");
        expectPicture(browser.canvases.at("results-" + n), native.results, cursorAt(30, 77, 1));
        expectPicture(browser.canvases.at("ended-" + n), native.results, {});
        EXPECT_EQ(jsonMember(jsonMember(browser.report, "card-" + n), "suggestedFilename"), "\"molvekan-karte.txt\"");
        EXPECT_EQ(jsonMember(jsonMember(browser.report, "marks-" + n), "suggestedFilename"), "\"molvekan-marks.gpx\"");

        const TimedDocument card = splitTime(browser.downloads.at("card-" + n));
        EXPECT_EQ(card.untimed, splitTime(native.card).untimed);
        EXPECT_EQ(jsonText(jsonMember(jsonMember(results, "card"), "text")), browser.downloads.at("card-" + n))
            << "the card shown is the card downloaded";
        const TimedDocument marks = splitTime(browser.downloads.at("marks-" + n));
        EXPECT_EQ(marks.untimed, splitTime(native.marks).untimed);
        EXPECT_EQ(browser.downloads.at("nmea-" + n), native.nmea);
        EXPECT_EQ(jsonMember(jsonMember(browser.report, "nmea-" + n), "suggestedFilename"), "\"molvekan-marks.nmea\"");
        EXPECT_TRUE(before <= marks.time && marks.time <= after) << marks.time;
        EXPECT_EQ(card.time, marks.time.substr(0, 10) + " " + marks.time.substr(11, 8));

        EXPECT_EQ(jsonMember(pageAt(browser, "ended-" + n), "links"), kLinks) << "kept when the run has ended";
        EXPECT_EQ(jsonMember(pageAt(browser, "downloaded-" + n), "state"), "\"ended\"") << "the link started no run";
        EXPECT_EQ(browser.downloads.at("after-end-" + n), browser.downloads.at("marks-" + n));
        const std::string restarted = pageAt(browser, "restarted-" + n);
        EXPECT_EQ(jsonMember(restarted, "links"), kLinks) << "a new run keeps the results till its own";
        EXPECT_EQ(jsonMember(jsonMember(restarted, "card"), "text"), jsonMember(jsonMember(results, "card"), "text"));
    }
}

// The variation typed into the page's field gives the card the native program makes with it; a
// text that is no variation is named beside the field, and the card has true bearings only. On a
// phone the card fits the screen's width at a size that still reads.
TEST(WebPageTest, TheVariationFieldAndAPhoneScreen) {
    const CourseCase& solent = kCourseCases[3];
    const std::string keys = wholeRunKeys(solent);
    const BrowserRun browser = runInBrowser({
        {{{"variation", "3.5W\n"}, {"type", keys.substr(0, keys.size() - 1)}}, "magnetic"},
        {{{"download", "Karte:magnetic"},
          {"type", "\n\n"},
          {"variation", "3,5 West\n"},
          {"type", keys.substr(0, keys.size() - 1)}},
         "refused"},
        {{{"download", "Karte:true"},
          {"type", "\n"},
          {"viewport", "360x640"},
          {"type", "\n"},
          {"variation", "12E\n"},
          {"type", keys.substr(0, keys.size() - 1)}},
         "phone"},
    });
    EXPECT_EQ(splitTime(browser.downloads.at("magnetic")).untimed,
              splitTime(nativeOutputs(solent, "3.5W").card).untimed);
    EXPECT_EQ(jsonMember(pageAt(browser, "magnetic"), "variationNote"), "\"\"");
    EXPECT_EQ(splitTime(browser.downloads.at("true")).untimed, splitTime(nativeOutputs(solent).card).untimed);
    EXPECT_EQ(jsonMember(pageAt(browser, "refused"), "variationNote"),
              "\"keine Missweisung, z. B. 3.5W, 12E oder -3.5\"");
    const std::string phone = jsonMember(pageAt(browser, "phone"), "card");
    EXPECT_NE(jsonMember(phone, "text").find("Missweisung             12\u00B0 E"), std::string::npos) << phone;
    EXPECT_EQ(jsonMember(phone, "fitsWidth"), "true") << phone;
    EXPECT_GE(std::stod(jsonMember(phone, "fontPx")), 14.0) << phone;
    EXPECT_EQ(jsonMember(phone, "belowPicture"), "true") << phone;
    EXPECT_EQ(jsonMember(pageAt(browser, "phone"), "links"), kLinks) << "the links stay in sight";
}

// The native relay of a case's marks file, as `molvekan relay` writes it: the re-lay card on
// standard output and the new pass's marks file and card.
struct NativeRelay {
    std::string card;
    std::string marks;
    std::string passCard;
    std::string nmea;
};

NativeRelay nativeRelay(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::vector<std::string>& entries) {
    RunOptions options;
    options.arguments = {"relay",
                         "--from",
                         from.string(),
                         "--marks",
                         to.string(),
                         "--card",
                         to.string() + ".txt",
                         "--nmea",
                         to.string() + ".nmea",
                         "--variation=1W"};
    options.arguments.insert(options.arguments.end(), entries.begin(), entries.end());
    const ProgramRun run = runProgramWith("", options);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return {run.standardOutput, readFile(to).value_or("no marks file"), readFile(to.string() + ".txt").value_or(""),
            readFile(to.string() + ".nmea").value_or("no sentences")};
}

// After the results, "Kurs ändern" lays the course again without a new run: the re-lay card in
// the card's place below the picture, and as downloads the re-lay card, the new pass's card and
// its GPX, each the native relay's of the run's marks file apart from the time, while the picture
// and the run stay as they were. A text that is no number is named beside the field. After the
// run's end (which leaves the run's last picture as ever) the field lays the new course again, as
// the native relay does from the new marks file; after a reload it lays the pass kept.
TEST(WebPageTest, TheRelayFieldLaysTheCourseAgainAsTheNativeRelayDoes) {
    const CourseCase& solent = kCourseCases[3];
    const std::string keys = wholeRunKeys(solent);
    const BrowserRun browser = runInBrowser({
        {{{"variation", "1W\n"}, {"type", keys.substr(0, keys.size() - 1)}}, "results"},
        {{{"relay", "245 1.2"},
          {"download", "GPX:relaid-marks"},
          {"download", "Verlegekarte:relay-card"},
          {"download", "Karte:relaid-card"},
          {"download", "NMEA:relaid-nmea"}},
         "relaid"},
        {{{"relay", "abc"}}, "refused"},
        {{{"blur", ""}, {"type", "\n"}}, "ended"},
        {{{"relay", "265"}, {"download", "GPX:again-marks"}}, "again"},
        {{{"reload", ""}, {"relay", "245 1.2"}, {"download", "GPX:reloaded-marks"}}, "reloaded"},
    });
    const ScratchDirectory dir;
    const ProgramRun run =
        runProgramHeadless(keys, {{"MOLVEKAN_MARKS", (dir / "old.gpx").string()}, {"MOLVEKAN_VARIATION", "1W"}});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const NativeRelay relaid = nativeRelay(dir / "old.gpx", dir / "new.gpx", {"--course=245", "--length=1.2"});
    const NativeRelay again = nativeRelay(dir / "new.gpx", dir / "again.gpx", {"--course=265"});
    const NativeRelay back = nativeRelay(dir / "again.gpx", dir / "back.gpx", {"--course=245", "--length=1.2"});

    EXPECT_EQ(jsonMember(jsonMember(pageAt(browser, "results"), "relay"), "shown"), "true");
    const std::string shown = jsonText(jsonMember(jsonMember(pageAt(browser, "relaid"), "card"), "text"));
    EXPECT_EQ(splitTime(shown).untimed, splitTime(relaid.card).untimed) << shown;
    EXPECT_EQ(browser.downloads.at("relay-card"), shown) << "the card shown is the one downloaded";
    EXPECT_EQ(splitTime(browser.downloads.at("relaid-marks")).untimed, splitTime(relaid.marks).untimed);
    EXPECT_EQ(splitTime(browser.downloads.at("relaid-card")).untimed, splitTime(relaid.passCard).untimed);
    EXPECT_EQ(browser.downloads.at("relaid-nmea"), relaid.nmea);
    EXPECT_EQ(jsonMember(jsonMember(browser.report, "relay-card"), "suggestedFilename"), "\"molvekan-verlegen.txt\"");
    EXPECT_EQ(jsonMember(pageAt(browser, "relaid"), "state"), "\"waiting\"") << "the run waits on";
    EXPECT_EQ(browser.canvases.at("relaid"), browser.canvases.at("results")) << "the picture stays as it was";

    const std::string refused = pageAt(browser, "refused");
    EXPECT_EQ(jsonMember(jsonMember(refused, "relay"), "note"), "\"kein Kurs, z. B. 245\"");
    EXPECT_EQ(jsonText(jsonMember(jsonMember(refused, "card"), "text")), shown) << "the card stays";

    EXPECT_EQ(jsonMember(pageAt(browser, "ended"), "state"), "\"ended\"");
    expectPicture(browser.canvases.at("ended"), nativeOutputs(solent, "1W").results, {});
    EXPECT_EQ(splitTime(browser.downloads.at("again-marks")).untimed, splitTime(again.marks).untimed);
    EXPECT_EQ(jsonMember(pageAt(browser, "again"), "state"), "\"ended\"") << "the field started no run";
    EXPECT_EQ(splitTime(browser.downloads.at("reloaded-marks")).untimed, splitTime(back.marks).untimed);
}

// A mark beyond a pole: no links, no card, and the line beside the picture says why, into the next run.
TEST(WebPageTest, AMarkBeyondAPoleGetsNoLinkButALineSayingWhy) {
    const BrowserRun browser = runInBrowser({
        {{{"type", "89\n0\n10\n0\n0\n120\nj\n"}}, "results"},
        {{{"type", "\n"}}, "ended"},
        {{{"type", "\n"}}, "restarted"},
    });
    const std::string results = pageAt(browser, "results");
    EXPECT_EQ(jsonMember(results, "state"), "\"waiting\"") << "the closing prompt waits";
    EXPECT_EQ(jsonMember(results, "links"), "[]");
    EXPECT_EQ(jsonMember(jsonMember(results, "card"), "shown"), "false");
    EXPECT_EQ(jsonMember(results, "downloadsText"),
              "\"Keine Karte: MARK1 liegt jenseits des Pols, auf 91\u00B0 Breite, keine GPX-Datei\"");
    EXPECT_EQ(jsonMember(pageAt(browser, "restarted"), "downloadsText"), jsonMember(results, "downloadsText"));
}

// The start line's fields give the card, the marks file and the sentences the native program makes
// with the same line; "Kurs ändern" lays the line again square to the new course as the native
// relay does from the marks file, also for the pass kept across a reload. Fields that give no line
// are named beside them, and the card then has none; the fields keep their texts from run to run.
TEST(WebPageTest, TheStartLineFieldsGiveTheNativeCardAndTheRelayLaysTheLineAgain) {
    const CourseCase& solent = kCourseCases[3];
    const std::string keys = wholeRunKeys(solent);
    const std::string entries = keys.substr(0, keys.size() - 1);
    const BrowserRun browser = runInBrowser({
        {{{"fill", "line-boats=20"},
          {"fill", "line-boat-length=4.2"},
          {"fill", "line-bias=5"},
          {"variation", "1W\n"},
          {"type", entries}},
         "fleet"},
        {{{"download", "Karte:fleet-card"},
          {"download", "GPX:fleet-marks"},
          {"download", "NMEA:fleet-nmea"},
          {"relay", "245 1.2"},
          {"download", "Verlegekarte:fleet-relay"},
          {"download", "GPX:fleet-relaid"}},
         "relaid"},
        {{{"blur", ""}, {"type", "\n\n"}, {"fill", "line-metres=150"}, {"type", entries}}, "both"},
        {{{"download", "Karte:both-card"},
          {"type", "\n\n"},
          {"fill", "line-boats="},
          {"fill", "line-bias=-7.5"},
          {"type", entries}},
         "given"},
        {{{"download", "Karte:given-card"}}, "given-card"},
        {{{"reload", ""}, {"variation", "1W"}, {"relay", "245"}, {"download", "Verlegekarte:reloaded-relay"}},
         "reloaded"},
    });
    const NativeOutputs fleet = nativeOutputs(
        solent, "1W", {{"MOLVEKAN_FLEET", "20"}, {"MOLVEKAN_BOAT_LENGTH", "4.2"}, {"MOLVEKAN_LINE_BIAS", "5"}});
    EXPECT_NE(fleet.card.find("20 Boote \u00D7 4.2 m \u00D7 1.5"), std::string::npos) << fleet.card;
    EXPECT_EQ(splitTime(browser.downloads.at("fleet-card")).untimed, splitTime(fleet.card).untimed);
    EXPECT_EQ(splitTime(browser.downloads.at("fleet-marks")).untimed, splitTime(fleet.marks).untimed);
    EXPECT_EQ(browser.downloads.at("fleet-nmea"), fleet.nmea);
    EXPECT_EQ(jsonMember(pageAt(browser, "fleet"), "lineNote"), "\"\"");

    const ScratchDirectory dir;
    writeFile(dir / "fleet.gpx", fleet.marks);
    const NativeRelay relaid = nativeRelay(dir / "fleet.gpx", dir / "relaid.gpx", {"--course=245", "--length=1.2"});
    EXPECT_NE(relaid.card.find("\n  PIN "), std::string::npos) << relaid.card;
    EXPECT_EQ(splitTime(browser.downloads.at("fleet-relay")).untimed, splitTime(relaid.card).untimed);
    EXPECT_EQ(splitTime(browser.downloads.at("fleet-relaid")).untimed, splitTime(relaid.marks).untimed);

    EXPECT_EQ(jsonMember(pageAt(browser, "both"), "lineNote"), "\"Boote oder Linie, nicht beides\"");
    EXPECT_EQ(splitTime(browser.downloads.at("both-card")).untimed,
              splitTime(nativeOutputs(solent, "1W").card).untimed);
    const NativeOutputs given = nativeOutputs(solent, "1W", {{"MOLVEKAN_LINE", "150"}, {"MOLVEKAN_LINE_BIAS", "-7.5"}});
    EXPECT_EQ(splitTime(browser.downloads.at("given-card")).untimed, splitTime(given.card).untimed);
    EXPECT_EQ(jsonMember(pageAt(browser, "given"), "lineNote"), "\"\"");
    writeFile(dir / "given.gpx", given.marks);
    const NativeRelay reloaded = nativeRelay(dir / "given.gpx", dir / "reloaded.gpx", {"--course=245"});
    EXPECT_NE(reloaded.card.find("150 m (vorgegeben)"), std::string::npos) << reloaded.card;
    EXPECT_EQ(splitTime(browser.downloads.at("reloaded-relay")).untimed, splitTime(reloaded.card).untimed)
        << "the pass kept across a reload keeps its line";
}

}  // namespace
}  // namespace molvekan::testing

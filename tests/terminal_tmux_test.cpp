// The built program in a real terminal: tmux runs it in a private server per test, send-keys
// types, capture-pane reads the screen back. Covers what only a terminal shows: the picture and
// the worked examples, the editing keys as a terminal sends them, the break, the terminal's
// settings put back on every way out, a notice held back until then, a terminal too small for
// the picture, the start-up screen kept in the scrollback and the card left after the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/form_positions.h"
#include "tests/support/param_name.h"
#include "tests/support/program_runner.h"
#include "tests/support/scrolling_runs.h"
#include "tests/support/tmux_run.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

class WorkedExampleTest : public TerminalTmuxTest, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExampleTest, TheFormFillsAndTheMarksStandOnTheirRowsThenTheCardStaysOnTheTerminal) {
    const WorkedExample& example = GetParam();
    TmuxRun run(RunSetup{});
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[0].row, kEntryPrompts[0].column)) << run.dump();
    EXPECT_EQ(run.cells(2, 38, 80), "╔═════════════════════════════════════════╗");
    EXPECT_EQ(run.cells(8, 38, 80), "╚═════════════════════════════════════════╝");
    EXPECT_EQ(run.cells(23, 40, 80), "(0) ? __ °  __.__ ' N   ___ °  __.__ ' E ");
    EXPECT_EQ(run.cells(25, 40, 72), "KURS  ___ °   von (0) nach (1)   ");
    EXPECT_EQ(run.cells(27, 40, 72), "LÄNGE  _.__  sm  von (0) nach (1)");
    EXPECT_EQ(run.cells(19, 40, 80), "(3)   __ °  __.__ ' N   ___ °  __.__ ' E ");

    ASSERT_NO_FATAL_FAILURE(confirmAll(run, example.entries));
    const std::vector<std::string> screen = run.screen();
    EXPECT_EQ(TmuxRun::cellsOf(screen, 30, 51, 62), "ENDE [ENTER]");
    for (std::size_t i = 0; i < 3; ++i) {
        const int row = 14 + 2 * static_cast<int>(i);
        EXPECT_EQ(TmuxRun::cellsOf(screen, row, 40, 79), markRow(static_cast<int>(i) + 1, example.marks[i]))
            << "row " << row << run.dump();
    }

    run.press("Enter");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalPutBack(run);
    // The start-up screen, cleared, then the card from its top row on, the cursor below it.
    EXPECT_TRUE(run.waitUntil([&] {
        const TmuxRun::PaneState p = run.pane();
        return run.cells(1, 1, 36) == "Bahnmarken-Karte, Olympisches Trapez" && p.row > 20 && p.column == 1;
    })) << "the card where the picture was"
        << run.dump();
    const std::string card = [&] {
        std::string text;
        for (const std::string& row : run.screen()) text += row + "\n";
        return text;
    }();
    const std::map<std::string, ShownPosition> positions = cardPositions(card);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto shown = formPosition(std::string(39, ' ') + markRow(static_cast<int>(i) + 1, example.marks[i]));
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(positions.at("MARK" + std::to_string(i + 1)), *shown) << card;
    }
    const std::vector<std::string> history = run.history();
    EXPECT_NE(std::find(history.begin(), history.end(), "before the run"), history.end())
        << "what the terminal showed before the run is in its scrollback";
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTest, ::testing::ValuesIn(kWorkedExamples), ParamName{});

// The rows a snapshot's text holds, as the terminal shows them: the same cell recognition reads
// both, so the picture's 80x30 cells are the same characters.
std::vector<std::string> screenRows(const std::vector<std::string>& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 30; ++row) rows.push_back(TmuxRun::cellsOf(screen, row, 1, 80));
    return rows;
}

std::vector<std::string> snapshotRows(const ProgramRun& headless, std::size_t snapshot) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 30; ++row) rows.push_back(headless.row(snapshot, row));
    return rows;
}

// Refusals that scroll the form: the terminal shows the form drawn in place at every prompt, cell
// for cell as the headless snapshot of the same keys.
class TerminalScrollingRunTest : public TerminalTmuxTest, public ::testing::WithParamInterface<ScrollingRun> {};

TEST_P(TerminalScrollingRunTest, ShowsEachPromptAsTheHeadlessSnapshotsText) {
    const ScrollingRun& scrolling = GetParam();
    const ProgramRun headless = runProgramHeadless(joinedLines(scrolling.lines));
    ASSERT_EQ(headless.snapshotTexts.size(), scrolling.lines.size());
    TmuxRun run(RunSetup{});
    for (std::size_t n = 1; n <= scrolling.lines.size(); ++n) {
        const CursorOverlay cursor = scrolling.promptCursor(n);
        ASSERT_TRUE(run.waitForPrompt(cursor.row, cursor.column)) << "prompt " << n << run.dump();
        const std::vector<std::string> expected = snapshotRows(headless, n);
        EXPECT_TRUE(run.waitUntil([&] { return screenRows(run.screen()) == expected; }))
            << "prompt " << n << run.dump() << "\nexpected:\n"
            << headless.snapshotTexts[n - 1].substr(0, 30 * 81 * 3);
        if (!scrolling.lines[n - 1].empty()) run.type(scrolling.lines[n - 1]);
        run.press("Enter");
    }
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, TerminalScrollingRunTest, ::testing::ValuesIn(kScrollingRuns),
                         [](const auto& test) { return std::string(test.param.name); });

// A marks file that cannot be written is told on standard error only once the picture is gone,
// so that the line never lands inside it; it follows the card, which the terminal shows once even
// when standard output (the same terminal) was asked for it too.
TEST_F(TerminalTmuxTest, AMarksFileNoticeWaitsUntilTheTerminalIsPutBack) {
    TmuxRun run(RunSetup{80, 30, "COLORTERM= MOLVEKAN_CARD=- MOLVEKAN_MARKS=/nonexistent/marks.gpx", ""});
    ASSERT_NO_FATAL_FAILURE(confirmAll(run, kWorkedExamples[0].entries));
    const std::vector<std::string> screen = run.screen();
    EXPECT_EQ(TmuxRun::cellsOf(screen, 14, 40, 79), markRow(1, kWorkedExamples[0].marks[0])) << run.dump();
    EXPECT_TRUE(std::none_of(screen.begin(), screen.end(), [](const std::string& r) {
        return r.find("molvekan") != std::string::npos;
    })) << run.dump();

    run.press("Enter");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
    const std::string notice = "molvekan: MOLVEKAN_MARKS: no file written: cannot create a file in its folder";
    EXPECT_TRUE(run.waitUntil([&] {
        const std::vector<std::string> rows = run.screen();
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.starts_with(notice); });
    })) << run.dump();
    std::vector<std::string> everything = run.history();
    for (const std::string& row : run.screen()) everything.push_back(row);
    const auto title = std::find(everything.begin(), everything.end(), "Bahnmarken-Karte, Olympisches Trapez");
    ASSERT_NE(title, everything.end()) << run.dump();
    EXPECT_EQ(std::count(everything.begin(), everything.end(), *title), 1) << "the card once" << run.dump();
    const auto noticeRow =
        std::find_if(title, everything.end(), [&](const std::string& r) { return r.starts_with(notice); });
    EXPECT_NE(noticeRow, everything.end()) << "the notice after the card" << run.dump();
    expectTerminalPutBack(run);
}

class EndingSignalNoticeTest : public TerminalTmuxTest, public ::testing::WithParamInterface<int> {};

// Ended by a signal at the closing prompt, the run still gives the notice, once, once the terminal
// is put back.
TEST_P(EndingSignalNoticeTest, GivesTheMarksFileNoticeOnceTheTerminalIsPutBack) {
    TmuxRun run(RunSetup{80, 30, "COLORTERM= MOLVEKAN_MARKS=/nonexistent/marks.gpx", ""});
    ASSERT_NO_FATAL_FAILURE(confirmAll(run, kWorkedExamples[0].entries));
    ASSERT_EQ(::kill(run.programPid(), GetParam()), 0);
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 128 + GetParam());
    EXPECT_TRUE(run.waitForCells(1, 1, "molvekan: MOLVEKAN_MARKS: no file written: cannot create a file in its folder"))
        << run.dump();
    const std::vector<std::string> after = run.screen();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& r) { return r.find("MOLVEKAN_MARKS") != std::string::npos; }),
              1)
        << run.dump();
    expectTerminalPutBack(run);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalNoticeTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "Sigterm" : "Sighup"); });

TEST_F(TerminalTmuxTest, TheTerminalsEditingKeysEditTheLineAsTheKeyTableSays) {
    TmuxRun run(RunSetup{});
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    run.type("12 345");
    run.press("C-Left C-Left");  // to the 1
    run.press("C-Right");        // to the 3
    run.press("DC");             // "12 45"
    run.press("Home DC");        // "2 45"
    run.press("End Left IC");    // before the 5, insert mode
    run.type("6");               // "2 465"
    run.press("Left");           // insert mode off again
    run.type("7");               // "2 475", replacing the 6
    run.press("Right BSpace");   // "2 47"
    EXPECT_TRUE(run.waitForCells(23, 44, "? 2 47  __.__")) << run.dump();
    EXPECT_TRUE(run.waitForPrompt(23, 50)) << "the cursor after the text" << run.dump();
    run.press("Enter");
    EXPECT_TRUE(run.waitForCells(23, 44, "  %247")) << "blanks inside a number are skipped" << run.dump();

    ASSERT_TRUE(run.waitForPrompt(23, 52)) << run.dump();
    run.type("99");
    run.press("Escape");  // a lone Esc, told from a sequence by the pause after it
    EXPECT_TRUE(run.waitForCells(23, 50, "?   .__")) << run.dump();
    ASSERT_TRUE(run.waitForPrompt(23, 52)) << run.dump();
    run.type("30");
    run.press("Enter");
    EXPECT_TRUE(run.waitForCells(23, 50, "  30.00 ' N")) << run.dump();
}

TEST_F(TerminalTmuxTest, CtrlCAtTheConfirmationBreaksRightAfterTheTypedJ) {
    TmuxRun run(RunSetup{});
    enterAll(run, kWorkedExamples[0].entries);
    run.type("j");
    ASSERT_TRUE(run.waitForPrompt(30, 53)) << run.dump();
    run.press("C-c");
    ASSERT_TRUE(run.waitForCells(29, 1, "Hit any key to return to system")) << run.dump();
    EXPECT_EQ(run.cells(30, 50, 59), "? j*Break*");
    ASSERT_TRUE(run.pressUntilExit("x")) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalPutBack(run);
}

TEST_F(TerminalTmuxTest, ARunTimeErrorReportsAndWaitsForAKeyThenPutsTheTerminalBack) {
    TmuxRun run(RunSetup{});
    enterAll(run, {"1E38", "0", "10", "0", "0", "1"});
    run.type("j");
    run.press("Enter");
    ASSERT_TRUE(run.waitForCells(29, 1, "Hit any key to return to system")) << run.dump();
    const std::string report = run.cells(27, 1, 48);
    EXPECT_EQ(report.substr(0, 39), "Overflow in module MOLVEKAN at address ") << run.dump();
    EXPECT_EQ(report.substr(43, 1), ":");
    EXPECT_EQ(run.cells(28, 1, 80), std::string(80, ' '));
    ASSERT_TRUE(run.pressUntilExit("x")) << run.dump();
    EXPECT_EQ(run.exitStatus(), 6) << "the error's code";
    expectTerminalPutBack(run);
}

TEST_F(TerminalTmuxTest, WithKeysFromAPipeCtrlCAtTheTerminalEndsTheRunByItsSignal) {
    TmuxRun run(RunSetup{80, 30, "COLORTERM=", "sleep 3600 |"});
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    run.press("C-c");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 128 + SIGINT);
    expectTerminalPutBack(run);
}

// The standard colours on a terminal of 8 or 16, the nearest fixed ones on a terminal of 256, the
// exact ones of the palette where COLORTERM says so.
TEST_F(TerminalTmuxTest, ColoursAreTheNearestTheTerminalHasOrExact24BitOnesOfThePaletteWhenTheTerminalSaysSo) {
    struct Case {
        const char* colorterm;
        std::string bluePrompt;
        std::string redLabel;
    };
    for (const Case& c :
         {Case{"TERM=xterm COLORTERM=", "\x1b[34m?", "\x1b[31m(0)"},
          Case{"TERM=screen-256color COLORTERM=", "\x1b[38;5;19m?", "\x1b[38;5;124m(0)"},
          Case{"COLORTERM=truecolor", "\x1b[38;2;0;0;170m?", "\x1b[38;2;170;0;0m(0)"},
          Case{"COLORTERM=24bit", "\x1b[38;2;0;0;170m?", "\x1b[38;2;170;0;0m(0)"},
          // The daylight palette's lighter blue and red.
          Case{"COLORTERM=truecolor MOLVEKAN_PALETTE=daylight", "\x1b[38;2;96;128;255m?", "\x1b[38;2;255;64;64m(0)"},
          Case{"TERM=screen-256color COLORTERM= MOLVEKAN_PALETTE=daylight", "\x1b[38;5;69m?", "\x1b[38;5;203m(0)"},
          Case{"TERM=xterm COLORTERM= MOLVEKAN_PALETTE=daylight", "\x1b[34m?", "\x1b[31m(0)"}}) {
        SCOPED_TRACE(c.colorterm);
        TmuxRun run(RunSetup{80, 30, c.colorterm, ""});
        ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
        const std::string row = run.screen(true).at(22);
        EXPECT_NE(row.find(c.bluePrompt), std::string::npos) << row;
        EXPECT_NE(row.find(c.redLabel), std::string::npos) << row;
    }
}

TEST_F(TerminalTmuxTest, TheEndOfRedirectedInputEndsTheRunAndPutsTheTerminalBack) {
    TmuxRun run(RunSetup{80, 30, "COLORTERM=", "printf '54\\r0\\r' |"});
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 62) << "Input past end of file";
    expectTerminalPutBack(run);
}

TEST_F(TerminalTmuxTest, ASmallTerminalAsksToBeEnlargedAndThePictureAppearsWhenItIs) {
    TmuxRun run(RunSetup{60, 20, "COLORTERM=", ""});
    ASSERT_TRUE(run.waitForCells(1, 1, "Please enlarge the terminal to 80x30; it is 60x20.")) << run.dump();
    EXPECT_EQ(run.screen().size() > 1 ? run.screen()[1] : "", "");
    EXPECT_FALSE(run.pane().cursorVisible);
    run.tmux("resize-window -x 80 -y 30");
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    EXPECT_EQ(run.cells(2, 38, 80), "╔═════════════════════════════════════════╗");
    EXPECT_EQ(run.cells(23, 40, 48), "(0) ? __ ");
}

}  // namespace
}  // namespace molvekan::testing

// The terminal display in a real terminal (tmux): nothing is typed blind while the terminal is too
// small, the picture goes to the controlling terminal when standard output is a file, and a larger
// terminal shows the picture centred, re-centred on a resize.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "tests/support/test_text.h"
#include "tests/support/tmux_run.h"

namespace molvekan::testing {
namespace {

RunSetup sized(int columns, int rows) {
    RunSetup setup;
    setup.columns = columns;
    setup.rows = rows;
    setup.recordOutput = true;
    return setup;
}

TEST_F(TerminalTmuxTest, WhileTheTerminalIsTooSmallTypedKeysAreDroppedWithTheBellAndABreakStillBreaks) {
    TmuxRun run(sized(60, 20));
    ASSERT_TRUE(run.waitForCells(1, 1, "Please enlarge the terminal to 80x30; it is 60x20.")) << run.dump();
    // Each key typed once the bell of the one before has come: each has a bell of its own, and all
    // are gone by the time the terminal grows.
    const std::size_t shown = run.recordedOutput().size();
    std::size_t typed = 0;
    for (const char* key : {"5", "Enter", "Enter", "Enter"}) {
        run.press(key);
        ++typed;
        EXPECT_TRUE(run.waitUntil([&] { return occurrences(run.recordedOutput().substr(shown), "\a") == typed; }))
            << "the bell says that the key went nowhere";
    }
    run.tmux("resize-window -x 70 -y 25");
    ASSERT_TRUE(run.waitForCells(1, 1, "Please enlarge the terminal to 80x30; it is 70x25.")) << run.dump();

    run.tmux("resize-window -x 80 -y 30");
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << "still the first field, empty" << run.dump();
    EXPECT_EQ(run.cells(23, 40, 52), "(0) ? __ °  _");
    EXPECT_EQ(run.cells(23, 51, 80), " __.__ ' N   ___ °  __.__ ' E ");

    run.tmux("resize-window -x 60 -y 20");
    ASSERT_TRUE(run.waitForCells(1, 1, "Please enlarge")) << run.dump();
    run.press("C-c");
    ASSERT_TRUE(run.waitForCells(2, 1, "A key prompt waits: any key ends the run.")) << run.dump();
    ASSERT_TRUE(run.pressUntilExit("x")) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalPutBack(run);
}

// `molvekan > file` with the keyboard on the terminal: the picture on the terminal, typed keys not
// echoed, report text in the file, and no key prompt, as for any redirected output.
TEST_F(TerminalTmuxTest, WithStandardOutputInAFileThePictureIsOnTheTerminalAndTheReportInTheFile) {
    for (const char* display : {"MOLVEKAN_DISPLAY=", "MOLVEKAN_DISPLAY=terminal"}) {
        SCOPED_TRACE(display);
        RunSetup setup;
        setup.environment = std::string("COLORTERM= ") + display;
        setup.outputToFile = true;
        TmuxRun run(setup);
        ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
        EXPECT_TRUE(run.pane().alternateScreen);
        enterAll(run, {"1E38", "0", "10", "0", "0", "1"});
        run.type("j");
        run.press("Enter");
        ASSERT_TRUE(run.waitForExit()) << "no key prompt waits" << run.dump();
        EXPECT_EQ(run.exitStatus(), 6) << "Overflow";
        const std::string report = run.outputFile();
        EXPECT_NE(report.find("Overflow in module MOLVEKAN at address "), std::string::npos) << report;
        EXPECT_EQ(report.find("Hit any key"), std::string::npos) << report;
        expectTerminalPutBack(run);
    }
}

TEST_F(TerminalTmuxTest, ALargerTerminalShowsThePictureCentredAndReCentresOnAResize) {
    TmuxRun run(sized(100, 40));  // rows 6 to 35, columns 11 to 90
    ASSERT_TRUE(run.waitForPrompt(23 + 5, 46 + 10)) << run.dump();
    EXPECT_EQ(run.cells(2 + 5, 38 + 10, 80 + 10), "╔═════════════════════════════════════════╗") << run.dump();
    EXPECT_EQ(run.cells(23 + 5, 40 + 10, 48 + 10), "(0) ? __ ");
    EXPECT_EQ(run.cells(5, 1, 100), std::string(100, ' ')) << "black above the picture";

    // A resize notice that brings no new size repaints nothing. The program takes the notice before
    // the key typed after it, and has gone round its wait again by the time a second key is typed
    // after the first one shows: whatever the notice made it send comes before the second key's
    // echo. Both echoes take a few dozen bytes; a repaint takes well over a thousand.
    const std::size_t sent = run.recordedOutput().size();
    ASSERT_EQ(::kill(run.programPid(), SIGWINCH), 0);
    run.type("5");
    ASSERT_TRUE(run.waitForCells(23 + 5, 44 + 10, "? 5")) << run.dump();
    run.type("X");  // a letter that the picture does not show
    ASSERT_TRUE(run.waitUntil([&] { return run.recordedOutput().find('X', sent) != std::string::npos; }));
    EXPECT_LT(run.recordedOutput().size() - sent, 200u) << "the echoes of two keys, and no repaint";
    run.press("BSpace BSpace");
    ASSERT_TRUE(run.waitForPrompt(23 + 5, 46 + 10)) << run.dump();

    run.tmux("resize-window -x 120 -y 34");
    ASSERT_TRUE(run.waitForPrompt(23 + 2, 46 + 20)) << run.dump();
    EXPECT_EQ(run.cells(2 + 2, 38 + 20, 80 + 20), "╔═════════════════════════════════════════╗") << run.dump();
    run.type("54");
    EXPECT_TRUE(run.waitForCells(23 + 2, 44 + 20, "? 54")) << run.dump();
}

}  // namespace
}  // namespace molvekan::testing

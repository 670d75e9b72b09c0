// The start from the GPS in a real terminal: while the fixes come, one status line stands on the
// terminal, written over in place, before the picture; once they are there, the picture shows the
// start's four entries typed, and the officer types the course and the length.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <optional>

#include "tests/support/gps_feeds.h"
#include "tests/support/tmux_run.h"

namespace molvekan::testing {
namespace {

class GpsTerminalTmuxTest : public TerminalTmuxTest {};

TEST_F(GpsTerminalTmuxTest, TheStatusLineStandsBeforeThePictureAndTheStartIsTyped) {
    const int port = freePort(SOCK_DGRAM);
    std::vector<std::string> voidOnly;
    for (const std::string& sentence : nmeaLog({{54, 10}})) {
        if (sentence.find("5400.0000000") == std::string::npos) voidOnly.push_back(sentence);
    }
    std::optional<CyclicFeed> feed(std::in_place, voidOnly, port);
    TmuxRun run(RunSetup{80, 30,
                         "COLORTERM= MOLVEKAN_GPS=udp:" + std::to_string(port) +
                             " MOLVEKAN_START_FROM_GPS=1 MOLVEKAN_FIXES=3 MOLVEKAN_GPS_WAIT=60",
                         ""});
    // One line, written over in place as the void fixes are passed over.
    const auto statusRows = [&run] {
        const std::vector<std::string> screen = run.screen();
        return std::count_if(screen.begin(), screen.end(),
                             [](const std::string& row) { return row.starts_with("GPS: 0/3 Fixe, "); });
    };
    ASSERT_TRUE(run.waitUntil([&] { return statusRows() == 1 && run.screen() != std::vector<std::string>{}; }))
        << run.dump();
    ASSERT_TRUE(run.waitUntil([&] {
        const std::vector<std::string> screen = run.screen();
        return std::any_of(screen.begin(), screen.end(), [](const std::string& row) {
            return row.starts_with("GPS: 0/3 Fixe, ") && row != "GPS: 0/3 Fixe, 1 verworfen" &&
                   row != "GPS: 0/3 Fixe, 0 verworfen";
        });
    })) << run.dump();
    EXPECT_EQ(statusRows(), 1) << run.dump();
    EXPECT_FALSE(run.pane().alternateScreen) << "no picture before the fixes";

    feed.emplace(nmeaLog(scatteredFixes({54.0166667, 10.0016667}, 3)), port);
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[4].row, kEntryPrompts[4].column)) << run.dump();
    feed.reset();
    EXPECT_TRUE(run.pane().alternateScreen);
    // The echoes of the typed degrees; the minutes are the mean's, to four decimals.
    EXPECT_EQ(run.cells(23, 40, 49), "(0)   54 °") << run.dump();
    EXPECT_EQ(run.cells(23, 62, 68), "   10 °") << run.dump();
    run.type("0");
    run.press("Enter");
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[5].row, kEntryPrompts[5].column)) << run.dump();
    run.type("1");
    run.press("Enter");
    ASSERT_TRUE(run.waitForPrompt(kConfirmationPrompt.row, kConfirmationPrompt.column)) << run.dump();
    run.type("j");
    run.press("Enter");
    ASSERT_TRUE(run.waitForPrompt(kClosingPrompt.row, kClosingPrompt.column)) << run.dump();
    run.press("Enter");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalPutBack(run);
    EXPECT_EQ(statusRows(), 0) << "the status line is gone once the fixes are in" << run.dump();
}

}  // namespace
}  // namespace molvekan::testing

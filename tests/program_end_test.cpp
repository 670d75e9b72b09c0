// The three ways a run ends: the report line, the key prompt on the console, the display put
// back, and the exit status each one carries.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/console_fixture.h"
#include "tests/support/report_text.h"

namespace molvekan::testing {
namespace {

// A run-time error with the text its report must carry and the exit status, which is the error's
// own code, such as 11 for a division by zero.
struct ErrorCase {
    RunTimeError error;
    const char* message;
    int exitStatus;
};

class RunTimeErrorTest : public ConsoleTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RunTimeErrorTest, ReportsOnStandardOutputAndExitsWithItsCode) {
    const ErrorCase c = GetParam();
    EXPECT_EQ(exitStatusOf([&] { console.raiseRunTimeError(c.error); }), c.exitStatus);
    EXPECT_TRUE(isReportOutput(platform.standardOutput, c.message)) << platform.standardOutput;
    EXPECT_EQ(platform.waits, 0) << "no key prompt when the streams are redirected";
    EXPECT_EQ(platform.textScreenRestores, 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, RunTimeErrorTest,
                         ::testing::Values(ErrorCase{RunTimeError::IllegalFunctionCall, "Illegal function call", 5},
                                           ErrorCase{RunTimeError::Overflow, "Overflow", 6},
                                           ErrorCase{RunTimeError::DivisionByZero, "Division by zero", 11},
                                           ErrorCase{RunTimeError::InputPastEndOfFile, "Input past end of file", 62}));

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

TEST(ReportAddressTest, TheOffsetIsTheCallingLineAndTheSegmentTheFileName) {
    // Keep this line and the next together: __LINE__ - 1 is the number of this line only while
    // nothing stands between them, not even a comment.
    const CallSite here = CallSite::current();
    const unsigned line = __LINE__ - 1;
    const std::string address = reportAddress(here);
    EXPECT_TRUE(isReportAddress(address)) << address;
    // The segment takes positions 0 to 3 and the colon position 4, so the offset starts at 5.
    EXPECT_EQ(address.substr(5), hex4(line)) << "the line of the call, in hex";

    const std::string segment = address.substr(0, 4);
    EXPECT_EQ(reportAddress(CallSite{here.fileName, 0x1234}), segment + ":1234") << "another line of the same file";
    EXPECT_EQ(reportAddress(CallSite{"/elsewhere/program_end_test.cpp", 0x1234}), segment + ":1234")
        << "only the file's name counts, not its folder";
    EXPECT_NE(reportAddress(CallSite{"program_flow.cpp", line}).substr(0, 4), segment) << "another file";
}

// The form check the report tests rely on takes only the exact form.
TEST(ReportFormTest, TakesOnlyTheExactForm) {
    EXPECT_TRUE(isReportOutput("\nOverflow in module MOLVEKAN at address 0A1F:00FF\n", "Overflow"));
    // Each text breaks the form in one place: lower-case digits, a three-digit offset, a dash for
    // the colon, no line end after, none before, and another error's message.
    for (const char* wrong :
         {"\nOverflow in module MOLVEKAN at address 0a1f:00FF\n", "\nOverflow in module MOLVEKAN at address 0A1F:0FF\n",
          "\nOverflow in module MOLVEKAN at address 0A1F-00FF\n", "\nOverflow in module MOLVEKAN at address 0A1F:00FF",
          "Overflow in module MOLVEKAN at address 0A1F:00FF\n",
          "\nDivision by zero in module MOLVEKAN at address 0A1F:00FF\n"}) {
        EXPECT_FALSE(isReportOutput(wrong, "Overflow")) << wrong;
    }
}

TEST_F(ConsoleTest, TheNormalEndWritesNothingAndPutsTheTextScreenBack) {
    EXPECT_EQ(exitStatusOf([&] { console.endProgram(); }), 0);
    EXPECT_EQ(platform.standardOutput, "");
    EXPECT_EQ(platform.textScreenRestores, 1);
    EXPECT_FALSE(console.graphicsShowing());
}

// A plain Console rather than the fixture's: it has only cleared the text screen, so there is no
// graphics display to put back and the restore count stays 0, where the fixture's console counts
// 1.
TEST(ProgramEndTest, TheNormalEndInTextModeSwitchesNothing) {
    FakePlatform platform;
    Console console(platform);
    console.clearScreen();
    EXPECT_EQ(exitStatusOf([&] { console.endProgram(); }), 0);
    EXPECT_EQ(platform.textScreenRestores, 0);
}

TEST_F(ConsoleTest, BreakWritesBreakAndExitsWithZero) {
    platform.type({Key::character('x')});
    EXPECT_EQ(exitStatusOf([&] { console.breakProgram(); }), 0);
    EXPECT_EQ(platform.standardOutput, "*Break*");
    // The x typed ahead is dropped on this way out as well, though no prompt follows.
    EXPECT_GE(platform.discards, 1);
}

// The key prompt waits only with both flags set; with screenConsole alone the report is shown and
// the run ends at once.
class OnTheConsoleTest : public ConsoleTest {
protected:
    OnTheConsoleTest() {
        platform.keyboardConsole = true;
        platform.screenConsole = true;
    }
};

TEST_F(OnTheConsoleTest, TheReportStandsOnItsOwnRowThenAnEmptyRowThenTheKeyPrompt) {
    console.locate(10, 5);
    console.writeText("abc");
    platform.type({Key::character('a')});              // typed before the prompt: discarded
    platform.typeAfterDiscard({Key::character('q')});  // the key that ends the wait
    EXPECT_EQ(exitStatusOf([&] { console.raiseRunTimeError(RunTimeError::Overflow); }), 6);
    EXPECT_EQ(platform.waits, 1);
    ASSERT_EQ(platform.snapshots.size(), 1u);
    const Surface& shown = platform.snapshots[0];  // the screen while the prompt waits
    EXPECT_EQ(cellsText(shown, 10, 5, 7), "abc");
    // The 48 cells are the whole report line: 8 for Overflow, 31 for the words up to the address
    // and 9 for the address itself.
    EXPECT_TRUE(isReportLine(cellsText(shown, 11, 1, 48), "Overflow")) << cellsText(shown, 11, 1, 48);
    EXPECT_EQ(rowText(shown, 12), std::string(80, ' '));
    EXPECT_EQ(cellsText(shown, 13, 1, 32), "Hit any key to return to system ");
    EXPECT_EQ(platform.standardOutput, "");
    EXPECT_EQ(platform.textScreenRestores, 1);
}

// Keys typed before the key prompt (the rest of a paste, keys pressed while the report came) are
// flushed when it waits: only a key pressed after it ends the wait.
TEST_F(OnTheConsoleTest, TheKeyPromptFlushesTheKeysTypedAheadAndWaitsForANewOne) {
    platform.type({Key::character('a'), Key::character('\r'), Key::ctrlBreak()});
    platform.typeAfterDiscard({Key::character('q')});
    EXPECT_EQ(exitStatusOf([&] { console.raiseRunTimeError(RunTimeError::DivisionByZero); }), 11);
    // Ctrl-Break is flushed like the other keys typed ahead, so it does not turn the end into a
    // break: the status stays 11 and q alone is delivered.
    EXPECT_EQ(platform.delivered, std::vector<Key>{Key::character('q')});
}

// The text fills columns 50 to 52 and *Break* columns 53 to 59. Row 30 is the last row and keeps
// its text, so the prompt lands on row 29, above it.
TEST_F(OnTheConsoleTest, BreakStandsRightAfterTheTextAndThePromptOnTheRowBelow) {
    console.locate(30, 50);
    console.writeText("? j");
    platform.typeAfterDiscard({Key::character(' ')});
    EXPECT_EQ(exitStatusOf([&] { console.breakProgram(); }), 0);
    ASSERT_EQ(platform.snapshots.size(), 1u);
    EXPECT_EQ(cellsText(platform.snapshots[0], 30, 50, 59), "? j*Break*");
    EXPECT_EQ(cellsText(platform.snapshots[0], 29, 1, 31), "Hit any key to return to system");
}

TEST_F(OnTheConsoleTest, TheNormalEndHasNoKeyPrompt) {
    EXPECT_EQ(exitStatusOf([&] { console.endProgram(); }), 0);
    EXPECT_EQ(platform.waits, 0);
    EXPECT_EQ(platform.textScreenRestores, 1);
}

// The report begins with a line end of its own, so it stands on row 2 even though this test writes
// nothing first.
TEST_F(ConsoleTest, WithOnlyTheOutputOnTheScreenTheReportIsShownButNoPromptWaits) {
    platform.screenConsole = true;
    EXPECT_EQ(exitStatusOf([&] { console.raiseRunTimeError(RunTimeError::DivisionByZero); }), 11);
    EXPECT_EQ(cells(2, 1, 16), "Division by zero");
    EXPECT_EQ(platform.waits, 0);
}

}  // namespace
}  // namespace molvekan::testing

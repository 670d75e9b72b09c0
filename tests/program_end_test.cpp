// The three ways a run ends: the report line, the key prompt on the console, the display put
// back, and the exit status each one carries.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/console_fixture.h"

namespace molvekan::testing {
namespace {

const std::regex kReportForm(
    "\n(Illegal function call|Overflow|Division by zero|Input past end of file) in module MOLVEKAN "
    "at address [0-9A-F]{4}:[0-9A-F]{4}\n");

struct ErrorCase {
    RunTimeError error;
    const char* message;
    int exitStatus;
};

class RunTimeErrorTest : public ConsoleTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RunTimeErrorTest, ReportsOnStandardOutputAndExitsWithItsCode) {
    const ErrorCase c = GetParam();
    EXPECT_EQ(exitStatusOf([&] { console.raiseRunTimeError(c.error); }), c.exitStatus);
    EXPECT_TRUE(std::regex_match(platform.standardOutput, kReportForm)) << platform.standardOutput;
    EXPECT_EQ(platform.standardOutput.find(c.message), 1u);
    EXPECT_EQ(platform.waits, 0) << "no key prompt when the streams are redirected";
    EXPECT_EQ(platform.textScreenRestores, 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, RunTimeErrorTest,
                         ::testing::Values(ErrorCase{RunTimeError::IllegalFunctionCall, "Illegal function call", 5},
                                           ErrorCase{RunTimeError::Overflow, "Overflow", 6},
                                           ErrorCase{RunTimeError::DivisionByZero, "Division by zero", 11},
                                           ErrorCase{RunTimeError::InputPastEndOfFile, "Input past end of file", 62}));

TEST(ReportAddressTest, NamesTheCallingPlace) {
    const auto here = CallSite::current();
    const auto there = CallSite::current();
    EXPECT_TRUE(std::regex_match(reportAddress(here), std::regex("[0-9A-F]{4}:[0-9A-F]{4}")));
    EXPECT_NE(reportAddress(here), reportAddress(there));
    EXPECT_EQ(reportAddress(here), reportAddress(here));
}

TEST_F(ConsoleTest, TheNormalEndWritesNothingAndPutsTheTextScreenBack) {
    EXPECT_EQ(exitStatusOf([&] { console.endProgram(); }), 0);
    EXPECT_EQ(platform.standardOutput, "");
    EXPECT_EQ(platform.textScreenRestores, 1);
    EXPECT_FALSE(console.graphicsShowing());
}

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
    EXPECT_GE(platform.discards, 1);
}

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
    platform.type({Key::character('a')});               // typed before the prompt: discarded
    platform.typeAfterDiscard({Key::character('q')});   // the key that ends the wait
    EXPECT_EQ(exitStatusOf([&] { console.raiseRunTimeError(RunTimeError::Overflow); }), 6);
    EXPECT_EQ(platform.waits, 1);
    ASSERT_EQ(platform.snapshots.size(), 1u);
    const Surface& shown = platform.snapshots[0];  // the screen while the prompt waits
    EXPECT_EQ(cellsText(shown, 10, 5, 7), "abc");
    EXPECT_TRUE(std::regex_match(cellsText(shown, 11, 1, 48),
                                 std::regex("Overflow in module MOLVEKAN at address [0-9A-F]{4}:[0-9A-F]{4}")));
    EXPECT_EQ(rowText(shown, 12), std::string(80, ' '));
    EXPECT_EQ(cellsText(shown, 13, 1, 32), "Hit any key to return to system ");
    EXPECT_EQ(platform.standardOutput, "");
    EXPECT_EQ(platform.textScreenRestores, 1);
}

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

TEST_F(ConsoleTest, WithOnlyTheOutputOnTheScreenTheReportIsShownButNoPromptWaits) {
    platform.screenConsole = true;
    EXPECT_EQ(exitStatusOf([&] { console.raiseRunTimeError(RunTimeError::DivisionByZero); }), 11);
    EXPECT_EQ(cells(2, 1, 16), "Division by zero");
    EXPECT_EQ(platform.waits, 0);
}

}  // namespace
}  // namespace molvekan::testing

// The terminal mode and keyboard on a pseudo-terminal of the test's own: entering sets the picture's
// settings and bytes and leaving puts back exactly what was found; only one mode is entered at a
// time; a descriptor that is no terminal cannot be set up; the keyboard ends its input, rather than
// waiting on, when the terminal is gone. And the program without a controlling terminal.
#include "platform/terminal/terminal_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_signals.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

TEST(TerminalModeTest, EnteringSetsThePicturesSettingsAndLeavingPutsBackWhatWasFound) {
    PseudoTerminal pty;
    ASSERT_GE(pty.terminal(), 0);
    const termios found = pty.settings();
    TerminalMode mode(pty.terminal(), false);
    pty.written();
    ASSERT_TRUE(mode.enter());
    EXPECT_TRUE(mode.showing());
    EXPECT_EQ(pty.settings().c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(pty.written(pictureEnterBytes().size()), pictureEnterBytes());

    mode.leave();
    EXPECT_FALSE(mode.showing());
    EXPECT_TRUE(sameSettings(pty.settings(), found));
    EXPECT_EQ(pty.written(pictureLeaveBytes().size()), pictureLeaveBytes()) << "once";
    mode.leave();
    EXPECT_EQ(pty.written(), "") << "leaving twice writes nothing more";
}

TEST(TerminalModeTest, KeysForAnotherSourceLeaveTheTerminalsSignalKeysOn) {
    PseudoTerminal pty;
    ASSERT_GE(pty.terminal(), 0);
    TerminalMode mode(pty.terminal(), true);
    ASSERT_TRUE(mode.enter());
    EXPECT_NE(pty.settings().c_lflag & ISIG, 0u);
    EXPECT_NE(pty.settings().c_lflag & NOFLSH, 0u)
        << "a Ctrl-C must not flush away the bytes that put the terminal back";
    EXPECT_EQ(pty.settings().c_lflag & (ICANON | ECHO), 0u);
}

TEST(TerminalModeTest, OnlyOneModeIsEnteredAtATime) {
    PseudoTerminal first;
    PseudoTerminal second;
    ASSERT_GE(first.terminal(), 0);
    ASSERT_GE(second.terminal(), 0);
    TerminalMode one(first.terminal(), false);
    TerminalMode other(second.terminal(), false);
    ASSERT_TRUE(one.enter());
    EXPECT_THROW(other.enter(), std::logic_error);
    EXPECT_FALSE(other.entered());
    one.leave();
    EXPECT_TRUE(other.enter()) << "once the first has left";
}

TEST(TerminalModeTest, ADescriptorThatIsNoTerminalCannotBeSetUp) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_THROW(TerminalMode(ends[0], false), TerminalUnavailable);
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(TerminalKeyboardTest, TypedBytesAreKeysAndAGoneTerminalEndsTheInput) {
    PseudoTerminal pty;
    ASSERT_GE(pty.terminal(), 0);
    TerminalMode mode(pty.terminal(), false);
    ASSERT_TRUE(mode.enter());
    TerminalKeyboard keyboard(pty.terminal(), mode.noticeFd());
    pty.type("a\r");
    EXPECT_EQ(keyboard.waitKeyOrWake(), Key::character('a'));
    EXPECT_EQ(keyboard.waitKeyOrWake(), Key::character(13));
    pty.closeController();  // the terminal program has gone
    EXPECT_EQ(keyboard.waitKeyOrWake(), Key::endOfInput());
    EXPECT_FALSE(keyboard.keyWaiting());
    EXPECT_EQ(keyboard.waitKeyOrWake(), Key::endOfInput()) << "and stays ended, at once";
}

TEST(TerminalKeyboardTest, AClosedDescriptorEndsTheInputInsteadOfSpinning) {
    PseudoTerminal pty;
    ASSERT_GE(pty.terminal(), 0);
    int wake[2];
    ASSERT_EQ(::pipe(wake), 0);
    TerminalKeyboard keyboard(pty.terminal(), wake[0]);
    ::close(wake[0]);  // a broken wake-up is watched no more
    ::close(wake[1]);
    pty.type("x\n");  // a whole line, as the terminal here is not raw
    EXPECT_EQ(keyboard.waitKeyOrWake(), Key::character('x'));
    EXPECT_EQ(keyboard.waitKeyOrWake(), Key::character(10));
    pty.closeTerminal();
    EXPECT_EQ(keyboard.waitKeyOrWake(), Key::endOfInput());
}

// Without a controlling terminal the terminal display cannot be had: asked for by name, that is a
// start-up failure (255) that says why.
TEST(TerminalDisplayTest, AskedForWithoutAControllingTerminalItIsAStartUpFailure) {
    if (std::system("command -v setsid > /dev/null 2>&1") != 0) GTEST_SKIP() << "setsid is not installed";
    const std::string errors = std::string(::testing::TempDir()) + "molvekan-no-terminal-" + std::to_string(::getpid());
    const std::string command = std::string("setsid -w env MOLVEKAN_DISPLAY=terminal ") + MOLVEKAN_BINARY +
                                " < /dev/null > /dev/null 2> " + errors;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    const std::string message = readFile(errors).value_or("");
    EXPECT_NE(message.find("/dev/tty"), std::string::npos) << message;
    std::remove(errors.c_str());
}

}  // namespace
}  // namespace molvekan::testing

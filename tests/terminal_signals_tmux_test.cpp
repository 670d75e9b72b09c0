// The terminal display and signals, in a real terminal (tmux): every signal that ends a process
// puts the terminal back and still ends it by that signal, also in a flood; a stop puts the
// terminal back and a continue takes the picture back; the end of a run is not undone by keys
// typed during it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/terminal/terminal_signals.h"
#include "tests/support/repetitions.h"
#include "tests/support/test_text.h"
#include "tests/support/tmux_run.h"

namespace molvekan::testing {
namespace {

// AddressSanitizer keeps handlers of its own for some crash signals; the program hands those
// signals on to it after putting the terminal back, and it then ends the run its own way.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerTakesCrashSignals = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerTakesCrashSignals = true;
#else
constexpr bool kSanitizerTakesCrashSignals = false;
#endif
#else
constexpr bool kSanitizerTakesCrashSignals = false;
#endif

bool takenBySanitizer(int signal) {
    return kSanitizerTakesCrashSignals && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE);
}

// Every signal whose default action ends a process, worked out from what the others do: those
// that stop, continue or are ignored by default are left out, and so are SIGKILL (it cannot be
// caught) and the two signals below SIGRTMIN that the C library keeps for itself.
std::vector<int> signalsThatEndAProcess() {
    const std::vector<int> notEnding{SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGCHLD, SIGURG, SIGWINCH};
    std::vector<int> ending;
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        if (signal > 31 && signal < SIGRTMIN) continue;
        if (std::find(notEnding.begin(), notEnding.end(), signal) == notEnding.end()) ending.push_back(signal);
    }
    return ending;
}

// Keys that raise a signal under settings without noflsh make the kernel throw away what the
// terminal has not read yet, and a pseudo-terminal cannot be drained to its reader (tcdrain returns
// at once): keys still typed once the program has given the settings back can take away the very
// bytes that put the screen back, on a busy machine. Tests that type such keys into the end of a
// run give the terminal noflsh first; it is then one of the settings the program must put back.
RunSetup keepingOutput(RunSetup setup) {
    setup.stty = "noflsh";
    return setup;
}

RunSetup recorded(RunSetup setup) {
    setup.recordOutput = true;
    return setup;
}

class EndingSignalTest : public TerminalTmuxTest, public ::testing::WithParamInterface<int> {};

// Sent from outside while the program waits for a key: the terminal is put back, and the program
// dies by that same signal (the shell sees 128 plus its number).
TEST_P(EndingSignalTest, PutsTheTerminalBackAndEndsTheRunBySameSignal) {
    const int signal = GetParam();
    TmuxRun run(RunSetup{});
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    const pid_t pid = run.programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, signal), 0);
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    if (!takenBySanitizer(signal)) {
        EXPECT_EQ(run.exitStatus(), 128 + signal);
    }
    expectTerminalPutBack(run);
}

// SIGPIPE aside: the program ignores it, so that a reader gone away costs the report, not the run.
std::vector<int> signalsThatEndTheProgram() {
    std::vector<int> ending = signalsThatEndAProcess();
    ending.erase(std::find(ending.begin(), ending.end(), SIGPIPE));
    return ending;
}

INSTANTIATE_TEST_SUITE_P(EverySignal, EndingSignalTest, ::testing::ValuesIn(signalsThatEndTheProgram()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Signal" + std::to_string(info.param);
                         });

TEST_F(TerminalTmuxTest, TheProgramsListOfEndingSignalsIsEverySignalThatEndsAProcess) {
    std::vector<int> listed = endingSignals();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, signalsThatEndAProcess());
}

// A burst of the same signal: the handler runs once, the restore is written once, and the
// program still dies by the signal. Several runs, as the fault this guards against was a race.
TEST_F(TerminalTmuxTest, AFloodOfSignalsPutsTheTerminalBackOnceAndEndsTheRunByTheSignal) {
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        TmuxRun run(recorded(RunSetup{}));
        ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
        const pid_t pid = run.programPid();
        ASSERT_GT(pid, 0);
        for (int sent = 0; sent < 1000 && ::kill(pid, SIGTERM) == 0; ++sent) {
        }
        ASSERT_TRUE(run.waitForExit()) << run.dump();
        EXPECT_EQ(run.exitStatus(), 128 + SIGTERM);
        expectTerminalPutBack(run);
        EXPECT_TRUE(run.waitUntil([&] { return occurrences(run.recordedOutput(), pictureLeaveBytes()) > 0; }));
        EXPECT_EQ(occurrences(run.recordedOutput(), pictureLeaveBytes()), 1u);
    }
}

TEST_F(TerminalTmuxTest, AThousandCtrlCsTypedWhileKeysComeFromAPipeEndTheRunByTheSignalOnce) {
    RunSetup setup;
    setup.feed = "sleep 3600 |";
    TmuxRun run(recorded(keepingOutput(setup)));
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    std::string keys;
    for (int i = 0; i < 1000; ++i) keys += "03 ";
    run.press("-H " + keys);
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 128 + SIGINT);
    expectTerminalPutBack(run);
    EXPECT_TRUE(run.waitUntil([&] { return occurrences(run.recordedOutput(), pictureLeaveBytes()) > 0; }));
    EXPECT_EQ(occurrences(run.recordedOutput(), pictureLeaveBytes()), 1u);
}

// Keys typed while the run ends (the rest of a paste with Ctrl-\ and Ctrl-Z in it) reach a
// terminal whose settings raise signals again; they must not end or stop the finished run.
TEST_F(TerminalTmuxTest, KeysTypedDuringTheEndNeitherKillNorStopTheProcess) {
    std::string paste = "\r";
    for (int i = 0; i < 8000; ++i) paste += "\x1c\x1a";
    for (int round = 0; round < 3; ++round) {  // the keys must come just while the run ends
        SCOPED_TRACE(round);
        TmuxRun run(keepingOutput(RunSetup{}));
        ASSERT_NO_FATAL_FAILURE(confirmAll(run, {"54", "0", "10", "0", "0", "1"}));
        run.paste(paste);
        ASSERT_TRUE(run.waitForExit()) << run.dump();
        EXPECT_EQ(run.exitStatus(), 0);
        expectTerminalPutBack(run);
    }
}

// Ctrl-Z typed at a prompt is a key of the key table: a character of the line.
TEST_F(TerminalTmuxTest, CtrlZTypedAtAPromptIsACharacterOfTheLine) {
    TmuxRun run(RunSetup{});
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    run.press("C-z");
    EXPECT_TRUE(run.waitForCells(23, 44, "? →")) << run.dump();
    EXPECT_TRUE(run.waitForPrompt(23, 47)) << run.dump();
    EXPECT_TRUE(run.pane().alternateScreen);
}

// Runs stopped and brought back with `fg`.
class StopTest : public TerminalTmuxTest {
protected:
    // A run under the shell's job control, its first entry holding "5".
    static RunSetup underJobControl() {
        RunSetup setup;
        setup.jobControl = true;
        return setup;
    }
    static void typeTheFirstDigit(const TmuxRun& run) {
        ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
        run.type("5");
        ASSERT_TRUE(run.waitForPrompt(23, 47)) << run.dump();
    }
    static void expectTheScreenGivenBack(const TmuxRun& run);
    static void continueAndBreakTheRun(const TmuxRun& run);
};

class StopSignalTest : public StopTest, public ::testing::WithParamInterface<int> {};

// While the job is stopped the shell has its screen back: the main screen, the cursor shown.
void StopTest::expectTheScreenGivenBack(const TmuxRun& run) {
    EXPECT_TRUE(run.waitUntil([&] {
        const TmuxRun::PaneState p = run.pane();
        return !p.alternateScreen && p.cursorVisible;
    })) << run.dump();
}

// Brought back with `fg` while the first entry holds "5": the whole picture is drawn again with
// the line as it was, the entry goes on, and a break ends the run with the terminal put back.
void StopTest::continueAndBreakTheRun(const TmuxRun& run) {
    run.continueInForeground();
    ASSERT_TRUE(run.waitForPrompt(23, 47)) << run.dump();
    EXPECT_TRUE(run.pane().alternateScreen);
    EXPECT_EQ(run.cells(2, 38, 80), "╔═════════════════════════════════════════╗") << run.dump();
    EXPECT_EQ(run.cells(23, 40, 48), "(0) ? 5_ ");
    run.type("4");  // raw again: the key reaches the line at once, unechoed
    run.press("Enter");
    EXPECT_TRUE(run.waitForCells(23, 44, "  54 °")) << "the value echoed through its template" << run.dump();
    ASSERT_TRUE(run.waitForPrompt(23, 52)) << run.dump();
    run.press("C-c");
    ASSERT_TRUE(run.pressUntilExit("x")) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0) << "ended by the break, not by a crash";
    expectTerminalPutBack(run);
}

// Stopped from outside, the program gives the shell its terminal back as at an end; brought back
// with `fg`, it draws the whole picture again and goes on with the line it was editing.
TEST_P(StopSignalTest, PutsTheTerminalBackThenAContinueDrawsThePictureAgain) {
    const int signal = GetParam();
    TmuxRun run(underJobControl());
    ASSERT_NO_FATAL_FAILURE(typeTheFirstDigit(run));
    ASSERT_EQ(::kill(run.programPid(), signal), 0);

    ASSERT_EQ(run.stopStatus(), 128 + signal) << "the shell saw the job stop" << run.dump();
    EXPECT_EQ(run.sttyStopped(), run.sttyBefore());
    expectTheScreenGivenBack(run);
    ASSERT_NO_FATAL_FAILURE(continueAndBreakTheRun(run));
}

// The state letter of a process as /proc shows it: 'T' while it is stopped.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto afterName = line.rfind(") ");
    return afterName == std::string::npos ? '?' : line[afterName + 2];
}

// Stops and continues sent in a burst (as by a script, or a user at the keys of two terminals)
// never nest or crash the program: after 200 pairs and a last stop, the job is stopped with the
// terminal given back, and `fg` brings the run back whole. MOLVEKAN_STOP_RUNS and
// MOLVEKAN_STOP_PAIRS make the runs more and longer.
TEST_F(StopTest, ABurstOfStopsAndContinuesThenAStopAndFgLeaveTheRunWhole) {
    const int runs = repetitions("MOLVEKAN_STOP_RUNS", 2);
    const int pairs = repetitions("MOLVEKAN_STOP_PAIRS", 200);
    for (int round = 0; round < runs; ++round) {
        SCOPED_TRACE("run " + std::to_string(round));
        TmuxRun run(underJobControl());
        ASSERT_NO_FATAL_FAILURE(typeTheFirstDigit(run));
        const pid_t pid = run.programPid();
        for (int pair = 0; pair < pairs; ++pair) {
            ::kill(pid, SIGTSTP);
            ::kill(pid, SIGCONT);
        }
        ASSERT_EQ(::kill(pid, SIGTSTP), 0);
        ASSERT_EQ(run.stopStatus(), 128 + SIGTSTP) << "the shell saw the job stop" << run.dump();
        ASSERT_TRUE(run.waitUntil([&] { return processState(pid) == 'T'; })) << "stopped by the last stop";
        expectTheScreenGivenBack(run);
        ASSERT_NO_FATAL_FAILURE(continueAndBreakTheRun(run));
    }
}

// Stops and continues sent from outside, the last one a continue: the job is continued while the
// shell holds the terminal, and an interactive shell then takes it for a job running in the
// background, whose `fg` sends no continue. The run stops again, as a reader of the terminal in
// the background is stopped, so that `fg` always brings it back whole. MOLVEKAN_CONTINUE_RUNS and
// MOLVEKAN_CONTINUE_PAIRS make the runs more and longer (bench/stop_continue.sh runs 50 of 300).
TEST_F(StopTest, StopsAndContinuesFromOutsideThenFgInAnInteractiveShellBringTheRunBackWhole) {
    const int runs = repetitions("MOLVEKAN_CONTINUE_RUNS", 3);
    const int pairs = repetitions("MOLVEKAN_CONTINUE_PAIRS", 300);
    RunSetup setup = underJobControl();
    setup.shell = "bash --norc --noprofile -i";
    for (int round = 0; round < runs; ++round) {
        SCOPED_TRACE("run " + std::to_string(round));
        TmuxRun run(setup);
        ASSERT_NO_FATAL_FAILURE(typeTheFirstDigit(run));
        const pid_t pid = run.programPid();
        ASSERT_EQ(::kill(pid, SIGTSTP), 0);
        ASSERT_EQ(run.stopStatus(), 128 + SIGTSTP) << "the shell took the terminal back" << run.dump();
        ::kill(pid, SIGCONT);
        for (int pair = 1; pair < pairs; ++pair) {
            ::kill(pid, SIGTSTP);
            ::kill(pid, SIGCONT);
        }
        ASSERT_TRUE(run.waitUntil([&] { return processState(pid) == 'T' && run.jobState() == "Stopped"; }))
            << "stopped after the last continue, as the shell sees it: " << run.jobState() << run.dump();
        expectTheScreenGivenBack(run);
        ASSERT_NO_FATAL_FAILURE(continueAndBreakTheRun(run));
        std::printf("run %d of %d stop and continue pairs: whole\n", round, pairs);
    }
}

INSTANTIATE_TEST_SUITE_P(StopSignals, StopSignalTest, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Signal" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace molvekan::testing

// The built program in a real terminal: tmux runs it in a private server per test, send-keys
// types, capture-pane reads the screen back. Covers what only a terminal shows: the picture and
// the worked examples, the editing keys as a terminal sends them, the break, the terminal's
// settings put back on every way out, a notice held back until then, and a terminal too small
// for the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_text.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Generous: the machine running the tests may be busy.
constexpr auto kDeadline = 15s;
constexpr auto kPollInterval = 15ms;

std::string shellQuote(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    ::pclose(pipe);
    return out;
}

// How the run is started: the terminal's size, the program's environment settings (COLORTERM is
// set, so that the test does not depend on the terminal it runs in), and what feeds its
// standard input when that is to be a pipe.
struct RunSetup {
    int columns = 80;
    int rows = 30;
    std::string environment = "COLORTERM=";
    std::string feed;  // e.g. "sleep 30 |"
};

// One tmux server with one pane. The pane runs a small script: it writes a line, records
// `stty -g`, runs the program (which writes its pid first), records the exit status and
// `stty -g` again, and then idles so that the screen can still be read. The script survives a
// Ctrl-C typed at the pane (its trap), the program gets the default action back on exec.
class TmuxRun {
public:
    explicit TmuxRun(const RunSetup& setup)
        : server_("molvekan-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++)) {
        dir_ = fs::temp_directory_path() / server_;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string d = dir_.string();
        std::ofstream script(dir_ / "run.sh");
        script << "trap : INT\n"
               << "printf 'before the run\\n'\n"
               << "stty -g > " << d << "/stty.before\n"
               << setup.feed << " sh -c 'ulimit -c 0; echo $$ > " << d << "/pid; exec env MOLVEKAN_DISPLAY=terminal "
               << setup.environment << " " << MOLVEKAN_BINARY << "'\n"
               << "echo $? > " << d << "/status.part\n"
               << "stty -g > " << d << "/stty.after\n"
               << "mv " << d << "/status.part " << d << "/status\n"
               << "exec sleep 600\n";
        script.close();
        tmux("new-session -d -x " + std::to_string(setup.columns) + " -y " + std::to_string(setup.rows) + " " +
             shellQuote("sh " + (dir_ / "run.sh").string()));
        socket_ = tmux("display -p '#{socket_path}'");
        if (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
    }
    ~TmuxRun() {
        tmux("kill-server");
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        if (!socket_.empty()) fs::remove(socket_, ignored);  // tmux leaves it behind
    }
    TmuxRun(const TmuxRun&) = delete;
    TmuxRun& operator=(const TmuxRun&) = delete;

    std::string tmux(const std::string& arguments) const {
        // Without TMUX: a test run from inside tmux must not reach the tmux it runs in.
        return commandOutput("env -u TMUX -u TMUX_PANE tmux -u -L " + server_ + " -f /dev/null " + arguments +
                             " 2>/dev/null");
    }

    // The rows as shown; with colours, as tmux's own SGR sequences between the characters.
    std::vector<std::string> screen(bool withColours = false) const {
        std::vector<std::string> rows;
        std::stringstream s(tmux(withColours ? "capture-pane -p -e" : "capture-pane -p"));
        for (std::string line; std::getline(s, line);) rows.push_back(line);
        return rows;
    }
    // Columns first..last of row 1..30 as UTF-8.
    std::string cells(int row, int first, int last) const { return cellsOf(screen(), row, first, last); }
    static std::string cellsOf(const std::vector<std::string>& rows, int row, int first, int last) {
        if (row < 1 || static_cast<std::size_t>(row) > rows.size())
            return std::string(static_cast<std::size_t>(last - first + 1), ' ');
        std::vector<std::string> c = utf8Characters(rows[static_cast<std::size_t>(row - 1)]);
        c.resize(80, " ");  // capture-pane drops the blanks at the end of a row
        std::string out;
        for (int column = first; column <= last; ++column) out += c[static_cast<std::size_t>(column - 1)];
        return out;
    }
    std::string dump() const {
        std::string out = "\n";
        for (const std::string& line : screen()) out += "|" + line + "\n";
        return out +
               "cursor and screen: " + tmux("display -p '#{cursor_x},#{cursor_y},#{cursor_flag},#{alternate_on}'");
    }

    // The pane's cursor as (row, column, visible, alternate screen), 1-based.
    struct PaneState {
        int row = 0;
        int column = 0;
        bool cursorVisible = false;
        bool alternateScreen = false;
    };
    PaneState pane() const {
        PaneState p;
        int visible = 0;
        int alternate = 0;
        const std::string s = tmux("display -p '#{cursor_y} #{cursor_x} #{cursor_flag} #{alternate_on}'");
        if (std::sscanf(s.c_str(), "%d %d %d %d", &p.row, &p.column, &visible, &alternate) == 4) {
            ++p.row;
            ++p.column;
            p.cursorVisible = visible != 0;
            p.alternateScreen = alternate != 0;
        }
        return p;
    }

    bool waitUntil(const std::function<bool()>& condition) const {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            std::this_thread::sleep_for(kPollInterval);
        }
        return condition();
    }
    bool waitForCells(int row, int column, const std::string& text) const {
        const int last = column + static_cast<int>(characterCount(text)) - 1;
        return waitUntil([&] { return cells(row, column, last) == text; });
    }
    // Line input waits: the terminal's cursor is shown on the cell after the "? " prompt.
    bool waitForPrompt(int row, int column) const {
        return waitUntil([&] {
            const PaneState p = pane();
            return p.cursorVisible && p.row == row && p.column == column;
        });
    }

    void type(const std::string& literal) const { tmux("send-keys -l " + shellQuote(literal)); }
    void press(const std::string& keys) const { tmux("send-keys " + keys); }

    std::optional<int> exitStatus() const {
        const auto text = readFile(dir_ / "status");
        if (!text) return std::nullopt;
        return std::stoi(*text);
    }
    bool waitForExit() const {
        return waitUntil([&] { return exitStatus().has_value(); });
    }
    // Presses a key until the run ends: the key prompt drops keys pressed during its short pause.
    bool pressUntilExit(const std::string& key) const {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            press(key);
            for (int i = 0; i < 40 && !exitStatus(); ++i) std::this_thread::sleep_for(kPollInterval);
            if (exitStatus()) return true;
        }
        return false;
    }
    std::string sttyBefore() const { return readFile(dir_ / "stty.before").value_or("(none)"); }
    std::string sttyAfter() const { return readFile(dir_ / "stty.after").value_or("(none)"); }
    pid_t programPid() const {
        pid_t pid = 0;
        waitUntil([&] {
            const auto text = readFile(dir_ / "pid");
            if (text && !text->empty() && text->back() == '\n') pid = static_cast<pid_t>(std::stoi(*text));
            return pid > 0;
        });
        return pid;
    }

private:
    static inline std::atomic<int> counter_{0};
    std::string server_;
    fs::path dir_;
    std::string socket_;
};

// The entry fields' prompts: where the terminal's cursor waits after "? ".
struct Prompt {
    int row;
    int column;
};
constexpr std::array<Prompt, 6> kEntryPrompts{{{23, 46}, {23, 52}, {23, 64}, {23, 71}, {25, 46}, {27, 48}}};
constexpr Prompt kConfirmationPrompt{30, 52};
constexpr Prompt kClosingPrompt{30, 77};

class TerminalTmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v tmux > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    }

    // Types each entry at its prompt, waiting for the prompt first, as a user would.
    static void enterAll(const TmuxRun& run, const std::array<const char*, 6>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[i].row, kEntryPrompts[i].column))
                << "entry " << i << run.dump();
            run.type(entries[i]);
            run.press("Enter");
        }
        ASSERT_TRUE(run.waitForPrompt(kConfirmationPrompt.row, kConfirmationPrompt.column)) << run.dump();
    }

    static void expectTerminalPutBack(const TmuxRun& run) {
        EXPECT_EQ(run.sttyAfter(), run.sttyBefore());
        EXPECT_TRUE(run.waitUntil([&] {
            const TmuxRun::PaneState p = run.pane();
            return !p.alternateScreen && p.cursorVisible;
        })) << run.dump();
    }
};

class WorkedExampleTest : public TerminalTmuxTest, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExampleTest, TheFormFillsAndTheMarksStandOnTheirRowsThenTheStartScreenIsBackCleared) {
    const WorkedExample& example = GetParam();
    TmuxRun run(RunSetup{});
    ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[0].row, kEntryPrompts[0].column)) << run.dump();
    EXPECT_EQ(run.cells(2, 38, 80), "╔═════════════════════════════════════════╗");
    EXPECT_EQ(run.cells(8, 38, 80), "╚═════════════════════════════════════════╝");
    EXPECT_EQ(run.cells(23, 40, 80), "(0) ? __ °  __.__ ' N   ___ °  __.__ ' E ");
    EXPECT_EQ(run.cells(25, 40, 72), "KURS  ___ °   von (0) nach (1)   ");
    EXPECT_EQ(run.cells(27, 40, 72), "LÄNGE  _.__  sm  von (0) nach (1)");
    EXPECT_EQ(run.cells(19, 40, 80), "(3)   __ °  __.__ ' N   ___ °  __.__ ' E ");

    enterAll(run, example.entries);
    run.type("j");
    run.press("Enter");
    ASSERT_TRUE(run.waitForPrompt(kClosingPrompt.row, kClosingPrompt.column)) << run.dump();
    const std::vector<std::string> screen = run.screen();
    EXPECT_EQ(TmuxRun::cellsOf(screen, 30, 51, 62), "ENDE [ENTER]");
    for (std::size_t i = 0; i < 3; ++i) {
        const int row = 14 + 2 * static_cast<int>(i);
        EXPECT_EQ(TmuxRun::cellsOf(screen, row, 40, 79), markRow(static_cast<int>(i) + 1, example.marks[i])) << "row " << row << run.dump();
    }

    run.press("Enter");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalPutBack(run);
    EXPECT_TRUE(run.waitUntil([&] {
        const TmuxRun::PaneState p = run.pane();
        const std::vector<std::string> rows = run.screen();
        return std::all_of(rows.begin(), rows.end(), [](const std::string& r) { return r.empty(); }) && p.row == 1 &&
               p.column == 1;
    })) << "the start-up screen, cleared, with the cursor at the top left"
        << run.dump();
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTest, ::testing::ValuesIn(kWorkedExamples), ExampleName{});

// A marks file that cannot be written is told on standard error only once the picture is gone,
// so that the line never lands inside it.
TEST_F(TerminalTmuxTest, AMarksFileNoticeWaitsUntilTheTerminalIsPutBack) {
    TmuxRun run(RunSetup{80, 30, "COLORTERM= MOLVEKAN_MARKS=/nonexistent/marks.gpx", ""});
    enterAll(run, kWorkedExamples[0].entries);
    run.type("j");
    run.press("Enter");
    ASSERT_TRUE(run.waitForPrompt(kClosingPrompt.row, kClosingPrompt.column)) << run.dump();
    const std::vector<std::string> screen = run.screen();
    EXPECT_EQ(TmuxRun::cellsOf(screen, 14, 40, 79), markRow(1, kWorkedExamples[0].marks[0])) << run.dump();
    EXPECT_TRUE(std::none_of(screen.begin(), screen.end(),
                             [](const std::string& r) { return r.find("molvekan") != std::string::npos; }))
        << run.dump();

    run.press("Enter");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 0);
    EXPECT_TRUE(run.waitForCells(1, 1, "molvekan: MOLVEKAN_MARKS: no file written: cannot create a file in its folder"))
        << run.dump();
    expectTerminalPutBack(run);
}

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

// Each ending signal sent from outside while the program waits for a key: the terminal is put
// back, and the program dies by that same signal (the shell sees 128 plus its number).
TEST_F(TerminalTmuxTest, AnEndingSignalPutsTheTerminalBackAndKillsBySameSignal) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
        const bool sanitizerSignal = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE;
        SCOPED_TRACE(::testing::Message() << "signal " << signal);
        TmuxRun run(RunSetup{});
        ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
        const pid_t pid = run.programPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, signal), 0);
        ASSERT_TRUE(run.waitForExit()) << run.dump();
        if (!(kSanitizerTakesCrashSignals && sanitizerSignal)) {
            EXPECT_EQ(run.exitStatus(), 128 + signal);
        }
        expectTerminalPutBack(run);
    }
}

TEST_F(TerminalTmuxTest, WithKeysFromAPipeCtrlCAtTheTerminalEndsTheRunByItsSignal) {
    TmuxRun run(RunSetup{80, 30, "COLORTERM=", "sleep 30 |"});
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    run.press("C-c");
    ASSERT_TRUE(run.waitForExit()) << run.dump();
    EXPECT_EQ(run.exitStatus(), 128 + SIGINT);
    expectTerminalPutBack(run);
}

TEST_F(TerminalTmuxTest, ColoursAreTheStandardTerminalColoursOrExact24BitOnesWhenTheTerminalSaysSo) {
    struct Case {
        const char* colorterm;
        std::string bluePrompt;
        std::string redLabel;
    };
    for (const Case& c : {Case{"COLORTERM=", "\x1b[34m?", "\x1b[31m(0)"},
                          Case{"COLORTERM=truecolor", "\x1b[38;2;0;0;170m?", "\x1b[38;2;170;0;0m(0)"},
                          Case{"COLORTERM=24bit", "\x1b[38;2;0;0;170m?", "\x1b[38;2;170;0;0m(0)"}}) {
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
    ASSERT_TRUE(run.waitForCells(1, 1, "Please enlarge the terminal to at least 80x30")) << run.dump();
    EXPECT_EQ(run.screen().size() > 1 ? run.screen()[1] : "", "");
    EXPECT_FALSE(run.pane().cursorVisible);
    run.tmux("resize-window -x 80 -y 30");
    ASSERT_TRUE(run.waitForPrompt(23, 46)) << run.dump();
    EXPECT_EQ(run.cells(2, 38, 80), "╔═════════════════════════════════════════╗");
    EXPECT_EQ(run.cells(23, 40, 48), "(0) ? __ ");
}

}  // namespace
}  // namespace molvekan::testing

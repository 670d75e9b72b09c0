// The built program in a real terminal: one private tmux server per run, with one pane that runs a
// small script around the program. send-keys types, capture-pane reads the screen back, pipe-pane
// records every byte the program writes. Also the fixture that the terminal tests share: the entry
// prompts of the form, typing all six entries, and the check that the terminal was put back.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace molvekan::testing {

// How the run is started: the terminal's size, the program's environment settings (COLORTERM is
// set, so that the test does not depend on the terminal it runs in; MOLVEKAN_DISPLAY= leaves the
// display to the program's own choice), what feeds its standard input when that is to be a pipe,
// whether its standard output goes to a file, whether the script runs it as a job under job
// control (stopped, it is taken back with `fg` once the test says so), whether the program's
// output is recorded, settings the terminal is given before the run (arguments of stty), and the
// shell that runs the script (an interactive bash takes a job continued from outside for one
// running in the background, and its `fg` then sends no continue).
struct RunSetup {
    int columns = 80;
    int rows = 30;
    std::string environment = "COLORTERM=";
    std::string feed;  // e.g. "sleep 3600 |": a pipe that stays open
    bool outputToFile = false;
    bool jobControl = false;
    bool recordOutput = false;
    std::string stty{};        // e.g. "noflsh"
    std::string shell = "sh";  // e.g. "bash --norc --noprofile -i"
};

// The script writes a line, records `stty -g`, runs the program (which writes its pid first),
// records `stty -g` again and then the exit status, and then idles so that the screen can still be
// read. Every file it records is whole once it is there. The script survives Ctrl-C, Ctrl-\ and
// Ctrl-Z typed at the pane (its trap); the program gets the default actions back on exec.
class TmuxRun {
public:
    explicit TmuxRun(const RunSetup& setup);
    ~TmuxRun();
    TmuxRun(const TmuxRun&) = delete;
    TmuxRun& operator=(const TmuxRun&) = delete;

    std::string tmux(const std::string& arguments) const;

    // The rows as shown; with colours, as tmux's own SGR sequences between the characters.
    std::vector<std::string> screen(bool withColours = false) const;
    // The rows scrolled off the top of the main screen, oldest first.
    std::vector<std::string> history() const;
    // Columns first..last of a row as UTF-8.
    std::string cells(int row, int first, int last) const { return cellsOf(screen(), row, first, last); }
    static std::string cellsOf(const std::vector<std::string>& rows, int row, int first, int last);
    std::string dump() const;

    // The pane's cursor as (row, column, visible, alternate screen), 1-based.
    struct PaneState {
        int row = 0;
        int column = 0;
        bool cursorVisible = false;
        bool alternateScreen = false;
    };
    PaneState pane() const;

    bool waitUntil(const std::function<bool()>& condition) const;
    bool waitForCells(int row, int column, const std::string& text) const;
    // Line input waits: the terminal's cursor is shown on the cell after the "? " prompt.
    bool waitForPrompt(int row, int column) const;

    void type(const std::string& literal) const;
    void press(const std::string& keys) const;
    // The bytes as one paste, written to the terminal as fast as it takes them.
    void paste(const std::string& bytes) const;

    std::optional<int> exitStatus() const;
    bool waitForExit() const;
    // Presses a key until the run ends: the key prompt drops keys pressed during its short pause.
    bool pressUntilExit(const std::string& key) const;
    std::string sttyBefore() const;
    std::string sttyAfter() const;
    pid_t programPid() const;

    // With job control: the status the shell saw when the program stopped, the settings then.
    std::optional<int> stopStatus() const;
    std::string sttyStopped() const;
    // With job control, while the script waits to bring the program back: what the shell's `jobs`
    // says of the program's job ("Stopped", "Running", ...), as last recorded.
    std::string jobState() const;
    // Lets the script bring the stopped program back with `fg`.
    void continueInForeground() const;

    // What the program wrote to its standard output file, and (recorded) to the terminal.
    std::string outputFile() const;
    std::string recordedOutput() const;

private:
    std::string file(const char* name) const;
    // The number in one of the script's files, once the file is there.
    std::optional<int> number(const char* name) const;

    static inline std::atomic<int> counter_{0};
    std::string server_;
    std::filesystem::path dir_;
    std::string socket_;
    int columns_;
};

// The entry fields' prompts: where the terminal's cursor waits after "? ".
struct Prompt {
    int row;
    int column;
};
inline constexpr std::array<Prompt, 6> kEntryPrompts{{{23, 46}, {23, 52}, {23, 64}, {23, 71}, {25, 46}, {27, 48}}};
inline constexpr Prompt kConfirmationPrompt{30, 52};
inline constexpr Prompt kClosingPrompt{30, 77};

class TerminalTmuxTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Types each entry at its prompt, waiting for the prompt first, as a user would.
    static void enterAll(const TmuxRun& run, const std::array<const char*, 6>& entries);
    // The same, then confirms them and waits for the closing prompt under the results.
    static void confirmAll(const TmuxRun& run, const std::array<const char*, 6>& entries);
    static void expectTerminalPutBack(const TmuxRun& run);
};

}  // namespace molvekan::testing

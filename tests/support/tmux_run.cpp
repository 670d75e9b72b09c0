#include "tests/support/tmux_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/eventually.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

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

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> rows;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) rows.push_back(line);
    return rows;
}

// The script of the pane; see RunSetup and TmuxRun. Each file the test reads is written under a
// temporary name and renamed, so that a file seen is a file complete; where the test waits for
// one file and then reads others, the one it waits for comes last.
std::string scriptFor(const RunSetup& setup, const std::string& d) {
    std::ostringstream script;
    script << "put() { name=$1; shift; \"$@\" > " << d << "/$name.part; mv " << d << "/$name.part " << d
           << "/$name; }\n"
           << "trap : INT QUIT TSTP\n";
    if (setup.recordOutput) script << "while [ ! -e " << d << "/recording ]; do sleep 0.01; done\n";
    if (setup.jobControl) script << "set -m\n";
    if (!setup.stty.empty()) script << "stty " << setup.stty << "\n";
    script << "printf 'before the run\\n'\n"
           << "put stty.before stty -g\n"
           << setup.feed << " sh -c 'ulimit -c 0; echo $$ > " << d << "/pid.part; mv " << d << "/pid.part " << d
           << "/pid; exec env MOLVEKAN_DISPLAY=terminal " << setup.environment << " " << MOLVEKAN_BINARY
           << (setup.outputToFile ? " > " + d + "/out.txt" : "") << "'\n";
    // bash leaves every loop it runs when a job stops by SIGTSTP, as at a Ctrl-Z typed during the
    // loop, also a job in the background stopped from outside: the wait for the test's word then
    // starts again, so that `fg` comes only once the test asks for it.
    if (setup.jobControl) {
        script << "stopped=$?\n"
               << "put stty.stopped stty -g\n"
               << "put stopped echo $stopped\n"
               << "waitForGo() { while [ ! -e " << d << "/go ]; do put jobs jobs; sleep 0.02; done; [ -e " << d
               << "/go ] || waitForGo; }\n"
               << "waitForGo\n"
               << "fg > /dev/null\n";
    }
    // Keys typed after the run (the rest of a paste) must not end the commands that record it.
    script << "status=$?\n"
           << "trap '' INT QUIT TSTP\n"
           << "put stty.after stty -g\n"
           << "put status echo $status\n"
           << "while :; do sleep 600; done\n";  // a sleep ended by a key typed at the pane is started again
    return script.str();
}

}  // namespace

TmuxRun::TmuxRun(const RunSetup& setup)
    : server_("molvekan-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++)),
      columns_(setup.columns) {
    dir_ = fs::temp_directory_path() / server_;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "run.sh") << scriptFor(setup, dir_.string());
    tmux("new-session -d -x " + std::to_string(setup.columns) + " -y " + std::to_string(setup.rows) + " " +
         shellQuote(setup.shell + " " + (dir_ / "run.sh").string()));
    socket_ = tmux("display -p '#{socket_path}'");
    if (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
    if (setup.recordOutput) {
        tmux("pipe-pane -O " + shellQuote("cat > " + (dir_ / "output").string()));
        std::ofstream(dir_ / "recording") << "\n";
    }
}

TmuxRun::~TmuxRun() {
    tmux("kill-server");
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    if (!socket_.empty()) fs::remove(socket_, ignored);  // tmux leaves it behind
}

std::string TmuxRun::tmux(const std::string& arguments) const {
    // Without TMUX: a test run from inside tmux must not reach the tmux it runs in.
    return commandOutput("env -u TMUX -u TMUX_PANE tmux -u -L " + server_ + " -f /dev/null " + arguments +
                         " 2>/dev/null");
}

std::vector<std::string> TmuxRun::screen(bool withColours) const {
    return lines(tmux(withColours ? "capture-pane -p -e" : "capture-pane -p"));
}

std::vector<std::string> TmuxRun::history() const { return lines(tmux("capture-pane -p -S - -E -1")); }

std::string TmuxRun::cellsOf(const std::vector<std::string>& rows, int row, int first, int last) {
    if (row < 1 || static_cast<std::size_t>(row) > rows.size())
        return std::string(static_cast<std::size_t>(last - first + 1), ' ');
    std::vector<std::string> c = utf8Characters(rows[static_cast<std::size_t>(row - 1)]);
    if (c.size() < static_cast<std::size_t>(last))
        c.resize(static_cast<std::size_t>(last), " ");  // capture-pane drops the blanks at the end of a row
    std::string out;
    for (int column = first; column <= last; ++column) out += c[static_cast<std::size_t>(column - 1)];
    return out;
}

std::string TmuxRun::dump() const {
    std::string out = "\n";
    for (const std::string& line : screen()) out += "|" + line + "\n";
    return out + "cursor and screen: " + tmux("display -p '#{cursor_x},#{cursor_y},#{cursor_flag},#{alternate_on}'");
}

TmuxRun::PaneState TmuxRun::pane() const {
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

bool TmuxRun::waitUntil(const std::function<bool()>& condition) const { return eventually(condition); }

bool TmuxRun::waitForCells(int row, int column, const std::string& text) const {
    const int last = column + static_cast<int>(characterCount(text)) - 1;
    return waitUntil([&] { return cells(row, column, last) == text; });
}

bool TmuxRun::waitForPrompt(int row, int column) const {
    return waitUntil([&] {
        const PaneState p = pane();
        return p.cursorVisible && p.row == row && p.column == column;
    });
}

void TmuxRun::type(const std::string& literal) const { tmux("send-keys -l " + shellQuote(literal)); }
void TmuxRun::press(const std::string& keys) const { tmux("send-keys " + keys); }

void TmuxRun::paste(const std::string& bytes) const {
    const fs::path buffer = dir_ / "paste";
    std::ofstream(buffer, std::ios::binary) << bytes;
    tmux("load-buffer " + shellQuote(buffer.string()) + " \\; paste-buffer -d -r");
}

std::optional<int> TmuxRun::number(const char* name) const {
    const auto text = readFile(dir_ / name);
    if (!text || text->empty()) return std::nullopt;
    return std::stoi(*text);
}

std::optional<int> TmuxRun::exitStatus() const { return number("status"); }

bool TmuxRun::waitForExit() const {
    return waitUntil([&] { return exitStatus().has_value(); });
}

bool TmuxRun::pressUntilExit(const std::string& key) const {
    const auto deadline = std::chrono::steady_clock::now() + kGenerousDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        press(key);
        for (int i = 0; i < 40 && !exitStatus(); ++i) std::this_thread::sleep_for(kPollInterval);
        if (exitStatus()) return true;
    }
    return false;
}

std::string TmuxRun::file(const char* name) const { return readFile(dir_ / name).value_or("(none)"); }
std::string TmuxRun::sttyBefore() const { return file("stty.before"); }
std::string TmuxRun::sttyAfter() const { return file("stty.after"); }
std::string TmuxRun::sttyStopped() const { return file("stty.stopped"); }
// The line of `jobs` that names the program ("[3]+  Stopped  sh -c '... MOLVEKAN_DISPLAY=terminal ..."):
// its state is the word after the job's number (an interactive shell counts every command as a job).
std::string TmuxRun::jobState() const {
    std::istringstream jobs(file("jobs"));
    for (std::string line; std::getline(jobs, line);) {
        if (line.find("MOLVEKAN_DISPLAY=terminal") == std::string::npos) continue;
        std::istringstream words(line.substr(line.find(']') + 1));
        std::string word;
        words >> word;
        if (word == "+" || word == "-") words >> word;
        return word;
    }
    return "";
}

std::string TmuxRun::outputFile() const { return file("out.txt"); }
std::string TmuxRun::recordedOutput() const { return file("output"); }

pid_t TmuxRun::programPid() const {
    waitUntil([&] { return number("pid").has_value(); });
    return static_cast<pid_t>(number("pid").value_or(0));
}

std::optional<int> TmuxRun::stopStatus() const {
    waitUntil([&] { return number("stopped").has_value(); });
    return number("stopped");
}

void TmuxRun::continueInForeground() const { std::ofstream(dir_ / "go") << "\n"; }

void TerminalTmuxTest::SetUp() {
    if (std::system("command -v tmux > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
}

void TerminalTmuxTest::enterAll(const TmuxRun& run, const std::array<const char*, 6>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(run.waitForPrompt(kEntryPrompts[i].row, kEntryPrompts[i].column)) << "entry " << i << run.dump();
        run.type(entries[i]);
        run.press("Enter");
    }
    ASSERT_TRUE(run.waitForPrompt(kConfirmationPrompt.row, kConfirmationPrompt.column)) << run.dump();
}

void TerminalTmuxTest::confirmAll(const TmuxRun& run, const std::array<const char*, 6>& entries) {
    ASSERT_NO_FATAL_FAILURE(enterAll(run, entries));
    run.type("j");
    run.press("Enter");
    ASSERT_TRUE(run.waitForPrompt(kClosingPrompt.row, kClosingPrompt.column)) << run.dump();
}

void TerminalTmuxTest::expectTerminalPutBack(const TmuxRun& run) {
    EXPECT_EQ(run.sttyAfter(), run.sttyBefore());
    EXPECT_TRUE(run.waitUntil([&] {
        const TmuxRun::PaneState p = run.pane();
        return !p.alternateScreen && p.cursorVisible;
    })) << run.dump();
}

}  // namespace molvekan::testing

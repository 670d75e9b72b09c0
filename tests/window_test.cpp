// The built program in its window on a private X server (Xvfb, 24-bit screen): xdotool types,
// ImageMagick's import takes the window's picture, which is sampled back to 640x480 (or, on a
// screen too small for the picture, the snapshot scaled down to the window) and compared pixel
// for pixel (compare -metric AE) with the headless snapshots of the same keys; the one cell where
// they differ must hold the input cursor exactly as the console draws it. The window draws only
// the cells that change, so each comparison after the first checks such a partial update, also
// after an expose and a resize. Also: the keys of the window against their terminal sequences,
// the break and the key prompt in the window, closing the window, the window destroyed by another
// program, the X server lost, SIGINT and SIGTERM, the bell through SDL's disk audio driver, piped
// keys with a live window, no CPU while waiting, and the choice of the display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/native/font_file.h"
#include "platform/native/snapshot_files.h"
#include "platform/picture.h"
#include "platform/picture_placement.h"
#include "tests/support/eventually.h"
#include "tests/support/param_name.h"
#include "tests/support/png_image.h"
#include "tests/support/program_runner.h"
#include "tests/support/repetitions.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scrolling_runs.h"
#include "tests/support/test_text.h"
#include "tests/support/x_close_request.h"
#include "tests/support/x_server.h"

namespace molvekan::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The window opens at twice the picture's size on this screen.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1200;
constexpr int kOpeningScale = 2;

// The first worked example, one line per input.
const std::vector<std::string> kFirstExample{"54", "0", "10", "0", "0", "1", "j", ""};

const Font& consoleFont() {
    static const Font font = findConsoleFont(std::getenv("MOLVEKAN_FONT"));
    return font;
}

fs::path snapshotPng(const ProgramRun& run, std::size_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "s%04zu.png", number);
    return run.snapshotDirectory / name;
}

// A picture as width x height screen pixels show it, as colour indices: each screen pixel shows the
// picture pixel under its middle (on the border of two, the one before, as ImageMagick's -sample
// takes it). At 640x480, the picture itself.
struct ScreenPixels {
    int width = kSurfaceWidth;
    int height = kSurfaceHeight;
    std::vector<std::uint8_t> indices;
    friend bool operator==(const ScreenPixels&, const ScreenPixels&) = default;
};

int underMiddle(int screenPixel, int pictureLength, int screenLength) {
    return static_cast<int>(std::ceil((screenPixel + 0.5) * pictureLength / screenLength)) - 1;
}

ScreenPixels onScreen(const Surface& picture, int width, int height) {
    ScreenPixels screen{width, height, {}};
    screen.indices.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            screen.indices.push_back(
                picture.at(underMiddle(x, kSurfaceWidth, width), underMiddle(y, kSurfaceHeight, height)));
        }
    }
    return screen;
}

std::optional<std::uint8_t> paletteIndexOf(const std::uint8_t* rgb, const Palette& palette) {
    const auto found = std::find_if(palette.begin(), palette.end(), [&](const Rgb& c) {
        return c.red == rgb[0] && c.green == rgb[1] && c.blue == rgb[2];
    });
    if (found == palette.end()) return std::nullopt;
    return static_cast<std::uint8_t>(found - palette.begin());
}

// A shot as colour indices of the palette; nothing while any pixel is no colour of it.
std::optional<ScreenPixels> screenIndices(const RgbImage& shot, const Palette& palette = kPalette) {
    ScreenPixels screen{shot.width, shot.height, {}};
    for (std::size_t at = 0; at + 2 < shot.rgb.size(); at += 3) {
        const auto index = paletteIndexOf(&shot.rgb[at], palette);
        if (!index) return std::nullopt;
        screen.indices.push_back(*index);
    }
    return screen;
}

// The cursor that explains the one cell in which the window's picture differs from the
// snapshot as the screen shows it: the XOR of glyph 219 or 220 with one colour. Not shown when
// the two are equal; nothing when no cursor explains the difference.
std::optional<CursorOverlay> cursorBetween(const ScreenPixels& shown, const Surface& snapshot) {
    const ScreenPixels wanted = onScreen(snapshot, shown.width, shown.height);
    if (shown.indices.size() != wanted.indices.size()) return std::nullopt;
    const auto [differs, unused] = std::mismatch(shown.indices.begin(), shown.indices.end(), wanted.indices.begin());
    if (differs == shown.indices.end()) return CursorOverlay{};
    const auto index = static_cast<int>(differs - shown.indices.begin());
    const int row = underMiddle(index / shown.width, kSurfaceHeight, shown.height) / kCellHeight + 1;
    const int column = underMiddle(index % shown.width, kSurfaceWidth, shown.width) / kCellWidth + 1;
    const auto colour = static_cast<std::uint8_t>(*differs ^ wanted.indices[static_cast<std::size_t>(index)]);
    for (const bool insertMode : {false, true}) {
        const CursorOverlay cursor{true, row, column, insertMode, colour};
        Surface composed;
        composePicture(snapshot, cursor, consoleFont(), composed);
        if (onScreen(composed, shown.width, shown.height) == shown) return cursor;
    }
    return std::nullopt;
}

// compare -metric AE: the number of pixels that differ; -1 when compare says nothing.
long differingPixels(const XServer& x, const fs::path& a, const fs::path& b) {
    const std::string out = x.run("compare -metric AE " + a.string() + " " + b.string() + " null: 2>&1");
    try {
        return std::stol(out);
    } catch (const std::exception&) {
        return -1;
    }
}

// The process's own CPU time in clock ticks (all its threads), and the times its threads went to
// sleep of their own accord: each is one wake-up of a thread.
struct CpuUse {
    long ticks = 0;
    long wakeUps = 0;
};

CpuUse cpuUseOf(pid_t pid) {
    CpuUse use;
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat").value_or("");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));  // past the command name
    std::string field;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) use.ticks += std::stol(field);  // utime and stime
    }
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::istringstream status(readFile(task.path() / "status").value_or(""));
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                use.wakeUps += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return use;
}

// The program's own leaks are checked by the headless runs of the sanitizer build. With a
// desktop the libraries SDL loads (D-Bus, the GL drivers) keep allocations they never free, and
// SDL unloads some of them before the end, so that no suppression can name them.
std::string withoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string(options != nullptr ? options : "") + ":detect_leaks=0";
}

struct RunSetup {
    bool pipedKeys = false;    // standard input a pipe the test writes to, else /dev/null
    bool askForWindow = true;  // MOLVEKAN_DISPLAY=window; else the choice is left to the program
    bool snapshots = false;    // MOLVEKAN_SNAPSHOT into the run's directory
    std::map<std::string, std::string> environment{};
    int screenWidth = kScreenWidth;
    int screenHeight = kScreenHeight;
};

// One run of the program in its window, on an X server of its own.
class WindowRun {
public:
    explicit WindowRun(RunSetup setup = {}) : x_(setup.screenWidth, setup.screenHeight), dir_(scratch_.path()) {
        std::map<std::string, std::string> environment{{"DISPLAY", x_.display()},
                                                       {"WAYLAND_DISPLAY", ""},
                                                       {"MOLVEKAN_DISPLAY", setup.askForWindow ? "window" : ""},
                                                       {"ASAN_OPTIONS", withoutLeakCheck()}};
        if (setup.snapshots) environment["MOLVEKAN_SNAPSHOT"] = (dir_ / "w").string();
        for (const auto& [name, value] : setup.environment) environment[name] = value;
        int keys[2] = {-1, -1};
        if (setup.pipedKeys && ::pipe2(keys, O_CLOEXEC) == 0) keysPipe_ = keys[1];
        program_ = std::make_unique<ChildProcess>(std::vector<std::string>{MOLVEKAN_BINARY}, environment, keys[0]);
        if (keys[0] >= 0) ::close(keys[0]);
    }
    ~WindowRun() {
        closeKeys();
        program_.reset();
    }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    const XServer& x() const { return x_; }
    // The window run's own snapshot file, "png" or "txt"; numbered from 1.
    fs::path snapshot(int number, const std::string& kind) const {
        char name[24];
        std::snprintf(name, sizeof name, "w%04d.%s", number, kind.c_str());
        return dir_ / name;
    }
    // The text of a snapshot once it has been written whole.
    std::optional<std::string> snapshotText(int number) const {
        std::optional<std::string> text;
        eventually([&] {
            text = readFile(snapshot(number, "txt"));
            return text && std::count(text->begin(), text->end(), '\n') == 2 * kTextRows;
        });
        return text;
    }
    ChildProcess& program() { return *program_; }
    const fs::path& directory() const { return dir_; }

    // Waits for the window to be shown and gives it the keyboard focus.
    bool waitForWindow() {
        const bool shown = eventually([&] {
            window_ = visibleWindow();
            return !window_.empty();
        });
        if (shown) x_.run("xdotool windowfocus --sync " + window_);
        return shown;
    }
    std::string visibleWindow() const {
        std::string id = x_.run("xdotool search --onlyvisible --name '^molvekan$' 2>/dev/null");
        id = id.substr(0, id.find('\n'));
        return id;
    }
    const std::string& window() const { return window_; }

    void key(const std::string& keys) const { x_.run("xdotool key --delay 20 " + keys); }
    void type(const std::string& text) const { x_.run("xdotool type --delay 20 " + text); }
    void typeLine(const std::string& line) const {
        if (!line.empty()) type(line);
        key("Return");
    }
    void pipeKeys(const std::string& bytes) const {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(keysPipe_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    void closeKeys() {
        if (keysPipe_ >= 0) ::close(keysPipe_);
        keysPipe_ = -1;
    }
    bool requestClose() const { return sendCloseRequest(x_.display(), std::stoul(window_)); }
    void loseTheXServer() { x_.kill(); }
    // As another program may: no close request, the window destroyed.
    void destroyTheWindow() { x_.run("xdotool windowclose " + window_); }

    // The window's picture as import takes it, as it is and sampled (never scaled) to 640x480.
    fs::path shoot(const std::string& name) const {
        const fs::path shot = dir_ / (name + ".png");
        x_.run("import -silent -window " + window_ + " " + shot.string());
        return shot;
    }
    fs::path shootSampled(const std::string& name, const std::string& crop = "") const {
        const fs::path shot = shoot(name + "-window");
        const fs::path sampled = dir_ / (name + ".png");
        x_.run("convert " + shot.string() + (crop.empty() ? "" : " -crop " + crop + " +repage") + " -sample 640x480 " +
               sampled.string());
        return sampled;
    }

    // What the window shows, against a headless snapshot, once the window has reached it.
    struct Comparison {
        long differing = -1;   // pixels that differ between the window and the expected picture
        CursorOverlay cursor;  // the cursor seen in the window
        fs::path shot;
        fs::path expected;  // the snapshot with that cursor laid in
    };
    Comparison compareWith(const fs::path& snapshot, const std::string& name, const std::string& crop = "") const {
        return compareShot(snapshot, name, [&] { return shootSampled(name, crop); });
    }
    // What the screen shows in `part` (the window's place on it), against a headless snapshot
    // scaled by ImageMagick to the size of that part, once the screen has reached it.
    Comparison compareOnScreen(const fs::path& snapshot, const std::string& name, const PicturePlacement& part) const {
        return compareShot(snapshot, name, [&] {
            const fs::path shot = dir_ / (name + ".png");
            x_.run("import -silent -window root -crop " + std::to_string(part.width) + "x" +
                   std::to_string(part.height) + "+" + std::to_string(part.x) + "+" + std::to_string(part.y) +
                   " +repage " + shot.string());
            return shot;
        });
    }

    // The window's place on the screen.
    PicturePlacement geometry() const {
        std::istringstream lines(x_.run("xdotool getwindowgeometry --shell " + window_));
        std::map<std::string, int> values;
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos) values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
        }
        return PicturePlacement{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }

private:
    // Waits until the picture that `shoot` takes is the snapshot with a cursor laid in, as the
    // shot's size shows it, then compares the two: the expected picture is the snapshot with that
    // cursor, scaled (-sample) to the shot's size where that is not the picture's own.
    template <typename Shoot>
    Comparison compareShot(const fs::path& snapshot, const std::string& name, const Shoot& shoot) const {
        Comparison result;
        result.expected = dir_ / (name + "-expected.png");
        const auto wanted = paletteIndices(readPng(snapshot).value_or(RgbImage{}));
        if (!wanted) return result;
        ScreenPixels shown;
        eventually([&] {
            result.shot = shoot();
            const auto seen = screenIndices(readPng(result.shot).value_or(RgbImage{}));
            const auto cursor = seen ? cursorBetween(*seen, *wanted) : std::nullopt;
            if (cursor) shown = *seen;
            if (cursor) result.cursor = *cursor;
            return cursor.has_value();
        });
        Surface expected;
        composePicture(*wanted, result.cursor, consoleFont(), expected);
        writeSnapshotPng(result.expected.string(), expected);
        if (shown.width != kSurfaceWidth || shown.height != kSurfaceHeight) {
            x_.run("convert " + result.expected.string() + " -sample " + std::to_string(shown.width) + "x" +
                   std::to_string(shown.height) + "! " + result.expected.string());
        }
        result.differing = differingPixels(x_, result.shot, result.expected);
        return result;
    }

    XServer x_;
    ScratchDirectory scratch_;  // screenshots, expected pictures, the run's own snapshots
    const fs::path& dir_;
    int keysPipe_ = -1;
    std::unique_ptr<ChildProcess> program_;
    std::string window_;
};

// Line input waits right after its "? ": the cursor stands on the cell after it.
std::string beforeCursor(const ProgramRun& headless, std::size_t snapshot, const CursorOverlay& cursor) {
    if (!cursor.shown || cursor.column < 3) return "(no cursor)";
    const std::vector<std::string> cells = utf8Characters(headless.row(snapshot, cursor.row));
    if (cells.size() < static_cast<std::size_t>(cursor.column)) return "(row too short)";
    return cells[static_cast<std::size_t>(cursor.column - 3)] + cells[static_cast<std::size_t>(cursor.column - 2)];
}

bool exitedWith(const std::optional<int>& status, int code) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

// Each line typed in the window with xdotool, then Enter, and what a terminal would send for it.
struct TypedLine {
    std::vector<std::string> actions;  // "type TEXT" or "key KEYS" for xdotool
    std::string terminalBytes;         // the same keys as standard input bytes, without the Enter
};

void typeActions(const WindowRun& run, const TypedLine& line) {
    for (const std::string& action : line.actions) {
        if (action.rfind("type ", 0) == 0) run.type(action.substr(5));
        if (action.rfind("key ", 0) == 0) run.key(action.substr(4));
    }
    run.key("Return");
}

// Types the lines one by one, each once the window shows the headless snapshot of the moment
// before it, and checks every snapshot against the window; the last one is checked after the
// last line.
void expectWindowFollowsHeadless(WindowRun& run, const ProgramRun& headless, const std::vector<TypedLine>& lines) {
    ASSERT_TRUE(run.waitForWindow()) << run.program().standardError();
    ASSERT_GE(headless.snapshotTexts.size(), lines.size());
    for (std::size_t n = 1; n <= headless.snapshotTexts.size(); ++n) {
        const auto seen = run.compareWith(snapshotPng(headless, n), std::to_string(n) + "-snapshot");
        EXPECT_EQ(seen.differing, 0) << "snapshot " << n << ": " << seen.shot << " against " << seen.expected;
        EXPECT_EQ(beforeCursor(headless, n, seen.cursor), "? ") << "snapshot " << n;
        if (n <= lines.size()) typeActions(run, lines[n - 1]);
    }
}

// A whole run typed line by line in the window, each prompt's picture the headless one.
void expectWholeRunFollowsHeadless(const std::vector<std::string>& typed) {
    const ProgramRun headless = runProgramHeadless(joinedLines(typed));
    ASSERT_EQ(headless.snapshotTexts.size(), typed.size());
    WindowRun run;
    std::vector<TypedLine> lines;
    for (const std::string& line : typed) lines.push_back({{line.empty() ? "key " : "type " + line}, line});
    expectWindowFollowsHeadless(run, headless, lines);
    EXPECT_TRUE(exitedWith(run.program().waitForEnd(20s), 0)) << run.program().standardError();
    EXPECT_EQ(run.x().run("xdotool search --name '^molvekan$' 2>/dev/null"), "") << "the window is gone";
}

TEST(WindowTest, AWholeRunShowsEachHeadlessSnapshotPixelForPixelAndEndsByClosingTheWindow) {
    expectWholeRunFollowsHeadless(kFirstExample);
}

// Refusals that scroll the form: the window shows it drawn in place as the headless run does.
class WindowScrollingRunTest : public ::testing::TestWithParam<ScrollingRun> {};

TEST_P(WindowScrollingRunTest, ShowsEachHeadlessSnapshotOfTheRun) { expectWholeRunFollowsHeadless(GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Refusals, WindowScrollingRunTest, ::testing::ValuesIn(kScrollingRuns),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WindowTest, EditingKeysGiveWhatTheirTerminalSequencesGive) {
    // Characters that the US keyboard of Xvfb lacks get keys of their own (free key codes), and
    // a dead key composes with the next one.
    const std::vector<TypedLine> lines{
        {{"type 12", "key Home", "type 3", "key End", "type x"}, "12\x1b[H3\x1b[Fx"},
        {{"type 1234", "key Left Left BackSpace Delete Insert", "type 56"}, "1234\x1b[D\x1b[D\x7f\x1b[3~\x1b[2~56"},
        {{"type ab", "key space", "type cd", "key ctrl+Left", "type X", "key ctrl+Right ctrl+End"},
         "ab cd\x1b[1;5DX\x1b[1;5C\x1b[1;5F"},
        {{"type 123", "key Escape", "type 9", "key Tab", "type 8", "key ctrl+a ctrl+t"},
         "123\x15"
         "9\t8\x01\x14"},
        // Alt-x only sounds the bell; in redirected input ESC x would be Esc and x.
        {{"key Up F1 alt+x shift+F2 Prior ctrl+Home", "type 7", "key KP_Home", "type 6"},
         "\x1b[A\x1bOP\x1b[1;2Q\x1b[5~\x1b[1;5H7\x1b[H6"},
        {{"key adiaeresis shift+adiaeresis degree ssharp dead_diaeresis o", "key ctrl+t"}, "äÄ°ßö\x14"},
    };
    std::string keys;
    for (const TypedLine& line : lines) keys += line.terminalBytes + "\n";
    const ProgramRun headless = runProgramHeadless(keys);
    ASSERT_EQ(headless.snapshotTexts.size(), lines.size() + 1) << "every line was refused or taken";
    WindowRun run;
    run.x().run(
        "xmodmap -e 'keycode 93 = adiaeresis Adiaeresis' -e 'keycode 97 = degree' -e 'keycode 103 = ssharp'"
        " -e 'keycode 120 = dead_diaeresis'");
    expectWindowFollowsHeadless(run, headless, lines);
}

TEST(WindowTest, CtrlCBreaksAndTheKeyPromptWaitsInTheWindowForAKey) {
    WindowRun run({.snapshots = true});
    ASSERT_TRUE(run.waitForWindow()) << run.program().standardError();
    ASSERT_TRUE(run.snapshotText(1));
    run.typeLine("54");
    ASSERT_TRUE(run.snapshotText(2));
    run.type("1");
    run.key("ctrl+c");
    // The key prompt's snapshot: taken when it waits, after its pause and the discarded keys.
    const auto text = run.snapshotText(3);
    ASSERT_TRUE(text);
    std::vector<std::string> rows;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    const auto breakRow = std::find_if(rows.begin(), rows.begin() + kTextRows - 1,
                                       [](const std::string& row) { return row.find("*Break*") != std::string::npos; });
    ASSERT_NE(breakRow, rows.begin() + kTextRows - 1) << *text;
    EXPECT_NE(breakRow->find("? 1*Break*"), std::string::npos) << *breakRow;
    EXPECT_EQ(std::next(breakRow)->rfind("Hit any key to return to system", 0), 0u) << *std::next(breakRow);

    const auto seen = run.compareWith(run.snapshot(3, "png"), "prompt");
    EXPECT_EQ(seen.differing, 0) << seen.shot << " against " << seen.expected;
    EXPECT_FALSE(seen.cursor.shown) << "the key prompt shows no cursor";
    EXPECT_FALSE(run.program().waitForEnd(300ms)) << "the prompt waits for a key";
    run.key("x");
    EXPECT_TRUE(exitedWith(run.program().waitForEnd(20s), 0)) << run.program().standardError();
}

struct KeysFrom {
    const char* name;
    bool piped;
};

class WindowWaitTest : public ::testing::TestWithParam<KeysFrom> {};

// Keys from the window, or piped keys that stop after the first line: either way the program
// waits with its window shown.
std::unique_ptr<WindowRun> runWaitingAtAField(bool piped) {
    auto run = std::make_unique<WindowRun>(RunSetup{.pipedKeys = piped, .snapshots = true});
    if (piped) run->pipeKeys("54\n");
    const bool shown = run->waitForWindow();
    const bool waiting = shown && run->snapshotText(piped ? 2 : 1);
    if (waiting) return run;
    const auto status = run->program().waitForEnd(0ms);
    ADD_FAILURE() << (shown ? "no snapshot" : "no window") << "; ended: " << (status ? std::to_string(*status) : "no")
                  << "; windows: " << run->x().run("xdotool search --name '^molvekan$' 2>&1")
                  << "; files: " << run->x().run("ls " + run->directory().string()) << run->program().standardError();
    return nullptr;
}

// Every close ends with status 0: no X error that comes of the window going (a request about a
// window SDL has just destroyed) may end the process. MOLVEKAN_WINDOW_CLOSES runs more of them.
TEST_P(WindowWaitTest, ClosingTheWindowEndsTheRunAsABreakDoes) {
    const int closes = repetitions("MOLVEKAN_WINDOW_CLOSES", 3);
    for (int close = 0; close < closes; ++close) {
        SCOPED_TRACE("close " + std::to_string(close));
        const auto run = runWaitingAtAField(GetParam().piped);
        ASSERT_TRUE(run);
        ASSERT_TRUE(run->requestClose());
        EXPECT_TRUE(exitedWith(run->program().waitForEnd(20s), 0)) << run->program().standardError();
        EXPECT_EQ(run->program().standardError(), "");
        EXPECT_EQ(run->visibleWindow(), "");
    }
}

// How the window can be lost in the middle of the run, and the line the run then ends with: the
// X server going away, or another program destroying the window (no close request: xdotool
// windowclose destroys it). The variable runs more of them.
struct WindowLoss {
    const char* name;
    void (WindowRun::*lose)();
    const char* line;
    const char* repetitionsVariable;
    int repetitions;
};

class WindowLossTest : public ::testing::TestWithParam<WindowLoss> {};

// One line of the program's own (none of Xlib's) and exit status 255, with keys from the window
// or from a pipe.
TEST_P(WindowLossTest, EndsTheRunWithOneLineAndStatus255) {
    const WindowLoss& loss = GetParam();
    const int times = repetitions(loss.repetitionsVariable, loss.repetitions);
    for (const bool piped : {false, true}) {
        for (int time = 0; time < times; ++time) {
            SCOPED_TRACE(std::string(piped ? "piped keys, " : "keys from the window, ") + std::to_string(time));
            const auto run = runWaitingAtAField(piped);
            ASSERT_TRUE(run);
            (*run.*loss.lose)();
            EXPECT_TRUE(exitedWith(run->program().waitForEnd(20s), 255)) << run->program().standardError();
            EXPECT_EQ(run->program().standardError(), std::string("molvekan: ") + loss.line + "\n");
        }
    }
}

// A notice held for the end (a marks file that could not be written) is given when the window is
// lost, once, before the program's line.
TEST_P(WindowLossTest, GivesTheNoticeHeldForTheEndBeforeItsLine) {
    WindowRun run(
        {.pipedKeys = true, .snapshots = true, .environment = {{"MOLVEKAN_MARKS", "/nonexistent/marks.gpx"}}});
    run.pipeKeys(joinedLines({kFirstExample.begin(), kFirstExample.end() - 1}));
    ASSERT_TRUE(run.waitForWindow()) << run.program().standardError();
    ASSERT_TRUE(run.snapshotText(8)) << "the closing prompt waits";
    (run.*GetParam().lose)();
    EXPECT_TRUE(exitedWith(run.program().waitForEnd(20s), 255)) << run.program().standardError();
    EXPECT_EQ(run.program().standardError(),
              std::string("molvekan: MOLVEKAN_MARKS: no file written: cannot create a file in its folder: No such file "
                          "or directory\nmolvekan: ") +
                  GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WindowLossTest,
    ::testing::Values(WindowLoss{"TheXServerGoesAway", &WindowRun::loseTheXServer,
                                 "lost the window: the connection to its X server broke off", "MOLVEKAN_X_LOSSES", 2},
                      WindowLoss{"AnotherProgramDestroysIt", &WindowRun::destroyTheWindow,
                                 "lost the window: another program destroyed it", "MOLVEKAN_WINDOW_DESTRUCTIONS", 3}),
    ParamName{});

// Over a long wait a program asleep in the event wait spends next to nothing, while one that
// polls spends CPU time all through it (a busy loop 500 ticks in 5 s) or wakes hundreds of times
// (every 10 ms: 500). The bounds lie far from both: a busy machine only delays a sleeping process,
// it cannot make it spend.
TEST_P(WindowWaitTest, WaitingCostsNoCpuTime) {
    constexpr auto kWait = 5s;
    constexpr long kMostTicks = 10;
    constexpr long kMostWakeUps = 25;
    const auto run = runWaitingAtAField(GetParam().piped);
    ASSERT_TRUE(run);
    // Settled: the first frame drawn, no CPU time added for a while.
    CpuUse before = cpuUseOf(run->program().pid());
    ASSERT_TRUE(eventually([&] {
        std::this_thread::sleep_for(300ms);
        const CpuUse now = cpuUseOf(run->program().pid());
        const bool settled = now.ticks == before.ticks;
        before = now;
        return settled;
    }));
    std::this_thread::sleep_for(kWait);
    const CpuUse after = cpuUseOf(run->program().pid());
    EXPECT_LE(after.ticks - before.ticks, kMostTicks) << "CPU time while waiting";
    EXPECT_LE(after.wakeUps - before.wakeUps, kMostWakeUps) << "wake-ups while waiting";
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowWaitTest,
                         ::testing::Values(KeysFrom{"FromTheWindow", false}, KeysFrom{"FromAPipe", true}), ParamName{});

class WindowSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(WindowSignalTest, EndsTheProcessAsWithoutTheWindow) {
    const auto run = runWaitingAtAField(false);
    ASSERT_TRUE(run);
    ASSERT_EQ(::kill(run->program().pid(), GetParam()), 0);
    const auto status = run->program().waitForEnd(20s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam()) << "wait status " << *status;
    EXPECT_EQ(run->x().run("xdotool search --name '^molvekan$' 2>/dev/null"), "") << "the window is gone";
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return std::string(info.param == SIGINT ? "Sigint" : "Sigterm"); });

TEST(WindowTest, TheBellIsAShortToneOfAbout800HzThroughTheDiskAudioDriver) {
    const fs::path sound = fs::temp_directory_path() / ("molvekan-tone-" + std::to_string(::getpid()) + ".raw");
    WindowRun run(
        {.snapshots = true, .environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound.string()}}});
    ASSERT_TRUE(run.waitForWindow()) << run.program().standardError();
    ASSERT_TRUE(run.snapshotText(1));
    run.key("Up");
    // Mono 16-bit samples at 48 kHz, written at the pace they would be played.
    constexpr int kRate = 48000;
    const auto samplesWritten = [&] {
        const std::string bytes = readFile(sound).value_or("");
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    };
    // Played out: a whole buffer of the device (512 samples) of silence after the last sound.
    std::vector<std::int16_t> samples;
    EXPECT_TRUE(eventually([&] {
        samples = samplesWritten();
        const auto lastSound = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t v) { return v != 0; });
        return lastSound != samples.rend() && lastSound - samples.rbegin() >= 512;
    })) << samples.size()
        << " samples";
    run.typeLine("54");
    EXPECT_TRUE(run.snapshotText(2)) << "the program went on";
    std::error_code ignored;
    fs::remove(sound, ignored);
    const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
    ASSERT_NE(first, samples.end()) << "the tone was silent";
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t v) { return v != 0; }).base();
    const double seconds = static_cast<double>(last - first) / kRate;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 0.3) << "well under half a second";
    long signChanges = 0;
    for (auto s = first; s + 1 < last; ++s) signChanges += (*s > 0) != (*(s + 1) > 0);
    EXPECT_NEAR(static_cast<double>(signChanges) / 2 / seconds, 800.0, 40.0) << "the tone's frequency";
}

TEST(WindowTest, PipedKeysDriveTheRunWhileTheWindowIsRedrawnWhenExposedOrResized) {
    const std::vector<std::string> start(kFirstExample.begin(), kFirstExample.begin() + 2);
    const ProgramRun headless = runProgramHeadless(joinedLines(kFirstExample));
    // Without MOLVEKAN_DISPLAY the window is chosen because a desktop is there.
    WindowRun run({.pipedKeys = true, .askForWindow = false});
    run.pipeKeys(joinedLines(start));
    ASSERT_TRUE(run.waitForWindow()) << run.program().standardError();
    const auto waiting = run.compareWith(snapshotPng(headless, 3), "waiting");
    EXPECT_EQ(waiting.differing, 0) << waiting.shot;

    // Unmapped and mapped again, the window's content is lost on an X server without backing store.
    run.x().run("xdotool windowunmap --sync " + run.window() + " windowmap --sync " + run.window());
    const auto exposed = run.compareWith(snapshotPng(headless, 3), "exposed");
    EXPECT_EQ(exposed.differing, 0) << exposed.shot;

    // Resized: the picture at the largest whole scale that fits, centred, the rest black. Moved to
    // the corner first, so that the whole window stays on the screen.
    constexpr int kWidth = 1500;
    constexpr int kHeight = 1100;
    run.x().run("xdotool windowmove --sync " + run.window() + " 0 0 windowsize --sync " + run.window() + " " +
                std::to_string(kWidth) + " " + std::to_string(kHeight));
    const int left = (kWidth - kOpeningScale * kSurfaceWidth) / 2;
    const int top = (kHeight - kOpeningScale * kSurfaceHeight) / 2;
    const std::string crop = std::to_string(kOpeningScale * kSurfaceWidth) + "x" +
                             std::to_string(kOpeningScale * kSurfaceHeight) + "+" + std::to_string(left) + "+" +
                             std::to_string(top);
    const auto resized = run.compareWith(snapshotPng(headless, 3), "resized", crop);
    EXPECT_EQ(resized.differing, 0) << resized.shot;
    const auto whole = readPng(run.shoot("resized-whole"));
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->width, kWidth);
    ASSERT_EQ(whole->height, kHeight);
    long litOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= left && x < left + kOpeningScale * kSurfaceWidth && y >= top &&
                                y < top + kOpeningScale * kSurfaceHeight;
            const std::uint8_t* p = &whole->rgb[static_cast<std::size_t>((y * kWidth + x) * 3)];
            litOutside += !inside && (p[0] | p[1] | p[2]) != 0;
        }
    }
    EXPECT_EQ(litOutside, 0) << "the border is black";

    // The next line changes a few cells: drawn into the resized window, then exposed again.
    run.pipeKeys(joinedLines({kFirstExample[2]}));
    const auto changed = run.compareWith(snapshotPng(headless, 4), "changed-after-resize", crop);
    EXPECT_EQ(changed.differing, 0) << changed.shot;
    run.x().run("xdotool windowunmap --sync " + run.window() + " windowmap --sync " + run.window());
    const auto exposedAgain = run.compareWith(snapshotPng(headless, 4), "exposed-after-change", crop);
    EXPECT_EQ(exposedAgain.differing, 0) << exposedAgain.shot;

    run.pipeKeys(joinedLines({kFirstExample.begin() + 3, kFirstExample.end()}));
    run.closeKeys();
    EXPECT_TRUE(exitedWith(run.program().waitForEnd(20s), 0)) << run.program().standardError();
}

// A screen of the size the window is maximised to, how the picture must stand there, and the palette
// it must be shown in.
struct MaximisedCase {
    const char* name;
    int width;
    int height;
    std::map<std::string, std::string> environment;
    PicturePlacement expected;
    const Palette* palette;
};

class WindowMaximisedTest : public ::testing::TestWithParam<MaximisedCase> {};

// The window's picture sampled at the middle of each picture pixel's screen pixels, as colour
// indices of the palette; nothing while any sampled pixel is no colour of it.
std::optional<ScreenPixels> sampledBack(const RgbImage& shot, const PicturePlacement& at, const Palette& palette) {
    ScreenPixels picture;
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const int sx = at.x + (2 * x + 1) * at.width / (2 * kSurfaceWidth);
            const int sy = at.y + (2 * y + 1) * at.height / (2 * kSurfaceHeight);
            if (sx >= shot.width || sy >= shot.height) return std::nullopt;
            const auto index = paletteIndexOf(&shot.rgb[static_cast<std::size_t>((sy * shot.width + sx) * 3)], palette);
            if (!index) return std::nullopt;
            picture.indices.push_back(*index);
        }
    }
    return picture;
}

long litOutside(const RgbImage& shot, const PicturePlacement& at) {
    long lit = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool inside = x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height;
            const std::uint8_t* p = &shot.rgb[static_cast<std::size_t>((y * shot.width + x) * 3)];
            lit += !inside && (p[0] | p[1] | p[2]) != 0;
        }
    }
    return lit;
}

// Maximised (the window made as large as the screen, as a window manager does) the picture is
// shown where the scale rule puts it, in the palette asked for: sampled back, it is the headless
// snapshot with the cursor laid in, pixel for pixel, and the rest of the window is black.
TEST_P(WindowMaximisedTest, ShowsTheWholePictureAtTheScaleRulesSizeInItsPalette) {
    const MaximisedCase& c = GetParam();
    const ProgramRun headless = runProgramHeadless(joinedLines(kFirstExample));
    std::map<std::string, std::string> environment = c.environment;
    WindowRun run({.pipedKeys = true, .environment = environment, .screenWidth = c.width, .screenHeight = c.height});
    run.pipeKeys(joinedLines({kFirstExample.begin(), kFirstExample.begin() + 2}));
    ASSERT_TRUE(run.waitForWindow()) << run.program().standardError();
    run.x().run("xdotool windowmove --sync " + run.window() + " 0 0 windowsize --sync " + run.window() + " " +
                std::to_string(c.width) + " " + std::to_string(c.height));
    // Drawn whole once maximised, then only the cells that the next line changes.
    for (const std::size_t number : {3, 4}) {
        SCOPED_TRACE("snapshot " + std::to_string(number));
        const auto snapshot = paletteIndices(readPng(snapshotPng(headless, number)).value_or(RgbImage{}));
        ASSERT_TRUE(snapshot);
        std::optional<RgbImage> shot;
        const bool shown = eventually([&] {
            shot = readPng(run.shoot("maximised"));
            if (!shot || shot->width != c.width || shot->height != c.height) return false;
            const auto picture = sampledBack(*shot, c.expected, *c.palette);
            const auto cursor = picture ? cursorBetween(*picture, *snapshot) : std::nullopt;
            return cursor && cursor->shown;
        });
        ASSERT_TRUE(shown) << "the window shows the snapshot with the input cursor at " << c.expected.width << "x"
                           << c.expected.height << "+" << c.expected.x << "+" << c.expected.y << ": "
                           << run.directory() / "maximised.png";
        EXPECT_EQ(litOutside(*shot, c.expected), 0) << "the rest of the window is black";
        run.pipeKeys(joinedLines({kFirstExample[number - 1]}));
    }
    run.pipeKeys(joinedLines({kFirstExample.begin() + 4, kFirstExample.end()}));
    run.closeKeys();
    EXPECT_TRUE(exitedWith(run.program().waitForEnd(20s), 0)) << run.program().standardError();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowMaximisedTest,
    ::testing::Values(
        // Twice (1280x960) does not fit 768 rows: the picture fills the height at a fractional scale.
        MaximisedCase{"Laptop1366x768", 1366, 768, {}, {171, 0, 1024, 768}, &kPalette},
        MaximisedCase{
            "Laptop1366x768WholeRule", 1366, 768, {{"MOLVEKAN_SCALE", "whole"}}, {363, 144, 640, 480}, &kPalette},
        // Twice takes 80% of the width and of the height: whole screen pixels per picture pixel.
        MaximisedCase{"Screen1600x1200", 1600, 1200, {}, {160, 120, 1280, 960}, &kPalette},
        MaximisedCase{"Screen1600x1200Daylight",
                      1600,
                      1200,
                      {{"MOLVEKAN_PALETTE", "daylight"}},
                      {160, 120, 1280, 960},
                      &kDaylightPalette}),
    ParamName{});

// A screen too small for the picture, and one just its height: the window opens on the screen at
// the largest size that fits (the picture scaled down where it must be), and the screen shows the
// whole picture there: the headless snapshot with the cursor laid in, as ImageMagick's -sample
// scales it to the window's size, pixel for pixel. At the start, and after lines that change a few
// cells, up to the closing prompt on the last row.
struct SmallScreenCase {
    const char* name;
    int width;
    int height;
    PicturePlacement window;
};

class WindowSmallScreenTest : public ::testing::TestWithParam<SmallScreenCase> {};

TEST_P(WindowSmallScreenTest, OpensOnTheScreenShowingTheWholePictureScaledToFit) {
    const SmallScreenCase& c = GetParam();
    const ProgramRun headless = runProgramHeadless(joinedLines(kFirstExample));
    ASSERT_EQ(headless.snapshotTexts.size(), 8u);
    WindowRun run({.pipedKeys = true, .screenWidth = c.width, .screenHeight = c.height});
    run.pipeKeys(joinedLines({kFirstExample.begin(), kFirstExample.begin() + 2}));
    ASSERT_TRUE(run.waitForWindow()) << run.program().standardError();
    const PicturePlacement at = run.geometry();
    EXPECT_EQ(std::vector<int>({at.x, at.y, at.width, at.height}),
              std::vector<int>({c.window.x, c.window.y, c.window.width, c.window.height}));
    const auto first = run.compareOnScreen(snapshotPng(headless, 3), "first", c.window);
    EXPECT_EQ(first.differing, 0) << first.shot << " against " << first.expected;
    run.pipeKeys(joinedLines({kFirstExample[2]}));
    const auto next = run.compareOnScreen(snapshotPng(headless, 4), "next", c.window);
    EXPECT_EQ(next.differing, 0) << next.shot << " against " << next.expected;
    run.pipeKeys(joinedLines({kFirstExample.begin() + 3, kFirstExample.end() - 1}));
    const auto closing = run.compareOnScreen(snapshotPng(headless, 8), "closing", c.window);
    EXPECT_EQ(closing.differing, 0) << closing.shot << " against " << closing.expected;
    run.pipeKeys(joinedLines({kFirstExample.back()}));
    run.closeKeys();
    EXPECT_TRUE(exitedWith(run.program().waitForEnd(20s), 0)) << run.program().standardError();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSmallScreenTest,
                         ::testing::Values(SmallScreenCase{"Screen600x400", 600, 400, {34, 0, 532, 399}},
                                           SmallScreenCase{"Screen800x480", 800, 480, {80, 0, 640, 480}}),
                         ParamName{});

// The choice of the display where no desktop can be reached.
TEST(WindowChoiceTest, AWindowAskedForWithoutADesktopFailsWithOneLineAndStatus255) {
    const ProgramRun run = runProgramHeadless("", {{"MOLVEKAN_DISPLAY", "window"},
                                                   {"DISPLAY", ""},
                                                   {"WAYLAND_DISPLAY", ""},
                                                   {"ASAN_OPTIONS", withoutLeakCheck()}});
    EXPECT_EQ(run.exitStatus, 255);
    EXPECT_EQ(run.standardError.find("molvekan: cannot show the window: "), 0u) << run.standardError;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << "the one line";
}

TEST(WindowChoiceTest, WithoutAReachableDesktopTheAutomaticChoiceSaysWhyAndGoesOnWithoutTheWindow) {
    const ProgramRun run = runProgramHeadless(joinedLines(kFirstExample), {{"MOLVEKAN_DISPLAY", ""},
                                                                           {"DISPLAY", ":65000"},
                                                                           {"WAYLAND_DISPLAY", ""},
                                                                           {"ASAN_OPTIONS", withoutLeakCheck()}});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.snapshotTexts.size(), 8u) << "the run went on headless";
    EXPECT_EQ(run.standardError.rfind("molvekan: no window (", 0), 0u) << run.standardError;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
}

}  // namespace
}  // namespace molvekan::testing

// The layering check that `make test` runs over the tree (scripts/check-layers.sh), run here on
// trees of one file each: the includes it lets through and the ones it reports, a case or more for
// each of its rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/process_run.h"

namespace molvekan::testing {
namespace {

namespace fs = std::filesystem;

// One row of the table: a file, its single include line and the verdict expected for the pair. The
// pointers refer to string literals, which last for the whole run, so GoogleTest can copy the rows
// freely.
struct IncludeCase {
    // A path below the root of the tree. The folder matters as much as the include: <termios.h>
    // passes in platform/terminal and platform/posix and is reported in platform/native and
    // console.
    const char* file;
    // The whole line as it stands in the file, not just the header's name, so that rows can cover
    // spacing, as in "  #  include", which is still reported, and an include behind // that must
    // be let through.
    const char* line;
    bool keepsToTheLayers;
};

// Gives the row a readable form where GoogleTest prints the parameter of a failed test. Without it
// the struct would appear as raw bytes, mostly the two pointers. It has to stay in the same
// namespace as IncludeCase to be found.
void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.file << ": " << c.line; }

// GoogleTest makes a new fixture for each row and runs SetUp, the test and TearDown on it, so each
// row starts with an empty tree and sees no file of the row before.
class LayeringCheckTest : public ::testing::TestWithParam<IncludeCase> {
protected:
    void SetUp() override {
        // A run that was killed leaves its tree behind, and process numbers come round again. A
        // leftover file with a bad include would then be reported in a row that should pass. If
        // there is nothing to remove, this is no error.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // Also runs after a failed expectation, so a failing row leaves no tree for the next one.
    void TearDown() override { fs::remove_all(root_); }

    // Runs the check on a tree that holds only the file with the line.
    ProcessResult check(const IncludeCase& c) const {
        // The row's path has to be relative: an absolute path on the right of the slash would
        // replace the root, and the file would land outside the temporary tree.
        const fs::path file = root_ / c.file;
        // Opening a stream does not create folders, so those of a path such as platform/terminal/
        // have to be there first; otherwise nothing would be written and the check would run on an
        // empty tree.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "// one include\n" << c.line << "\n";
        // The script comes from the source tree but is told to look at the temporary one. Since
        // bash gets it as an argument, it needs no execute permission.
        return runProcess({"/bin/bash", std::string(MOLVEKAN_SOURCE_DIR) + "/scripts/check-layers.sh", root_.string()},
                          "", {});
    }

    // The process number keeps apart test programs that run at the same time; with a shared name
    // one would delete the tree of another. Within one process the tests run one after the other
    // and can use the same path in turn.
    fs::path root_ = fs::temp_directory_path() / ("molvekan-layers-" + std::to_string(::getpid()));
};

TEST_P(LayeringCheckTest, ReportsExactlyTheIncludesThatBreakTheLayers) {
    const IncludeCase& c = GetParam();
    const ProcessResult result = check(c);
    // The status has to be exactly 0 or 1. If bash cannot find the script it ends with 127, which
    // fails both kinds of row, so a reported include is not mistaken for a check that did not run.
    // The script's error output is added to the message.
    EXPECT_EQ(result.exitStatus, c.keepsToTheLayers ? 0 : 1) << result.standardError;
    // The report has to name the place as file and line, for example "console/screen.cpp:2:". A
    // search rather than a full comparison leaves the wording around it free to change.
    const bool named = result.standardError.find(std::string(c.file) + ":2:") != std::string::npos;
    // The status alone would not show what was reported. This also fails a row that should be
    // reported if the script ended with 1 without naming its file, and a row that should pass if
    // its file was named all the same.
    EXPECT_EQ(named, !c.keepsToTheLayers) << result.standardError;
}

// Each row becomes a test of its own, named by its position from 0, so a row put in the middle
// renumbers those after it. A rule is best held from both sides: <zlib.h> passes in
// platform/native but is reported in platform/font.cpp and platform/terminal, and
// platform/posix/write_all.h is open to the window and terminal folders but not to platform/web.
INSTANTIATE_TEST_SUITE_P(
    Includes, LayeringCheckTest,
    ::testing::Values(
        // Down the layers, and within one
        IncludeCase{"app/main.cpp", "#include \"calculator/program_flow.h\"", true},
        IncludeCase{"app/native_wiring.cpp", "#include \"platform/native/platform_factory.h\"", true},
        IncludeCase{"calculator/geometry.h", "#include \"numbers/single.h\"", true},
        IncludeCase{"console/screen.cpp", "#include \"console/console.h\"", true},
        IncludeCase{"console/screen.cpp", "#include \"platform/surface.h\"", true},
        IncludeCase{"platform/terminal/terminal_display.cpp", "#include \"platform/posix/write_all.h\"", true},
        IncludeCase{"console/screen.cpp", "#include <vector>", true},
        IncludeCase{"console/screen.cpp", "// #include \"calculator/geometry.h\"", true},
        // Up the layers, or out of them
        IncludeCase{"console/screen.cpp", "#include \"calculator/geometry.h\"", false},
        IncludeCase{"console/screen.cpp", "  #  include \"calculator/geometry.h\"", false},
        IncludeCase{"platform/font.cpp", "#include \"console/console.h\"", false},
        IncludeCase{"calculator/geometry.cpp", "#include \"app/entry.h\"", false},
        IncludeCase{"console/line_editor.cpp", "#include \"tests/support/fake_platform.h\"", false},
        IncludeCase{"console/screen.cpp", "#include \"single.h\"", false},
        // The platform's own folders: shared, posix, the displays, native on top
        IncludeCase{"platform/picture.cpp", "#include \"platform/posix/write_all.h\"", false},
        IncludeCase{"platform/picture.cpp", "#include \"platform/terminal/terminal_mode.h\"", false},
        IncludeCase{"platform/posix/write_all.cpp", "#include \"platform/surface.h\"", true},
        IncludeCase{"platform/posix/input_wait.cpp", "#include \"platform/terminal/terminal_mode.h\"", false},
        IncludeCase{"platform/posix/input_wait.cpp", "#include \"platform/native/system_platform.h\"", false},
        IncludeCase{"platform/window/window_display.h", "#include \"platform/posix/input_wait.h\"", true},
        IncludeCase{"platform/window/window_display.h", "#include \"platform/terminal/terminal_mode.h\"", false},
        IncludeCase{"platform/terminal/terminal_display.cpp", "#include \"platform/window/window_keys.h\"", false},
        IncludeCase{"platform/terminal/terminal_display.cpp", "#include \"platform/native/write_all.h\"", false},
        IncludeCase{"platform/web/web_platform.cpp", "#include \"platform/posix/write_all.h\"", false},
        IncludeCase{"platform/web/web_platform.cpp", "#include \"platform/terminal/terminal_mode.h\"", false},
        IncludeCase{"platform/native/platform_factory.cpp", "#include \"platform/terminal/terminal_display.h\"", true},
        IncludeCase{"platform/native/platform_factory.cpp", "#include \"platform/window/window_opening.h\"", true},
        IncludeCase{"platform/native/platform_factory.cpp", "#include \"platform/web/web_platform.h\"", false},
        IncludeCase{"platform/gadget/thing.cpp", "#include \"platform/surface.h\"", false},
        IncludeCase{"console/console.h", "#include \"platform/native/system_platform.h\"", false},
        IncludeCase{"calculator/program_flow.cpp", "#include \"platform/terminal/terminal_mode.h\"", false},
        IncludeCase{"platform/native/font_file.cpp", "#include <zlib.h>", true},
        IncludeCase{"platform/terminal/terminal_mode.h", "#include <termios.h>", true},
        IncludeCase{"platform/window/window_display.cpp", "#include <SDL2/SDL.h>", true},
        IncludeCase{"platform/web/web_display.cpp", "#include <emscripten/html5.h>", true},
        IncludeCase{"platform/font.cpp", "#include <zlib.h>", false},
        IncludeCase{"platform/terminal/terminal_display.cpp", "#include <zlib.h>", false},
        IncludeCase{"platform/native/platform_factory.cpp", "#include <SDL.h>", false},
        IncludeCase{"platform/native/platform_factory.cpp", "#include <termios.h>", false},
        IncludeCase{"platform/window/window_keys.cpp", "#include <emscripten.h>", false},
        IncludeCase{"platform/posix/write_all.cpp", "#include <unistd.h>", true},
        IncludeCase{"platform/picture.cpp", "#include <png.h>", false},
        IncludeCase{"console/screen.cpp", "#include <termios.h>", false},
        IncludeCase{"console/screen.cpp", "#include <sys/ioctl.h>", false},
        IncludeCase{"app/main.cpp", "#include <SDL.h>", false},
        IncludeCase{"calculator/program_flow.cpp", "#include <emscripten.h>", false},
        // The numbers and the course: pure code, below every unit that uses them
        IncludeCase{"numbers/templates.cpp", "#include \"numbers/single.h\"", true},
        IncludeCase{"numbers/templates.cpp", "#include <cmath>", true},
        IncludeCase{"numbers/templates.cpp", "#include \"console/console.h\"", false},
        IncludeCase{"numbers/templates.cpp", "#include \"platform/surface.h\"", false},
        IncludeCase{"numbers/templates.cpp", "#include \"course/course_marks.h\"", false},
        IncludeCase{"numbers/soft_trig.cpp", "#include <fenv.h>", false},
        IncludeCase{"course/course_card.cpp", "#include \"course/variation.h\"", true},
        IncludeCase{"course/course_card.cpp", "#include <chrono>", true},
        IncludeCase{"course/course_card.cpp", "#include \"numbers/single.h\"", false},
        IncludeCase{"course/course_card.cpp", "#include \"platform/utf8.h\"", false},
        IncludeCase{"course/course_card.cpp", "#include \"console/console.h\"", false},
        IncludeCase{"course/course_card.cpp", "#include \"platform/native/file_replacement.h\"", false},
        IncludeCase{"course/course_card.cpp", "#include \"app/relay_command.h\"", false},
        IncludeCase{"course/course_card.cpp", "#include <unistd.h>", false},
        IncludeCase{"course/course_card.cpp", "#include <sys/stat.h>", false},
        IncludeCase{"course/course_marks.cpp", "#include <GeographicLib/Geodesic.hpp>", false},
        IncludeCase{"console/screen.cpp", "#include \"numbers/runtime_errors.h\"", true},
        IncludeCase{"console/screen.cpp", "#include \"course/course_marks.h\"", false},
        IncludeCase{"calculator/program_flow.cpp", "#include \"course/course_port.h\"", true},
        IncludeCase{"calculator/program_flow.cpp", "#include \"numbers/single_arithmetic.h\"", true},
        IncludeCase{"app/relay_command.cpp", "#include \"course/relay_card.h\"", true},
        IncludeCase{"platform/platform.h", "#include \"course/course_marks.h\"", false},
        IncludeCase{"platform/terminal/terminal_display.cpp", "#include \"course/course_card.h\"", false},
        IncludeCase{"platform/posix/write_all.cpp", "#include \"course/course_card.h\"", false},
        IncludeCase{"platform/native/course_outputs.cpp", "#include \"course/course_card.h\"", true},
        IncludeCase{"app/page_outputs.cpp", "#include \"course/course_card.h\"", true},
        IncludeCase{"platform/native/course_outputs.cpp", "#include \"numbers/single.h\"", false},
        // System headers by the job they serve: serial lines are posix/'s, sockets native/'s
        IncludeCase{"platform/posix/serial_output.cpp", "#include <termios.h>", true},
        IncludeCase{"platform/posix/serial_output.cpp", "#include <sys/ioctl.h>", true},
        IncludeCase{"platform/posix/serial_output.cpp", "#include <term.h>", false},
        IncludeCase{"platform/native/udp_sender.cpp", "#include <sys/socket.h>", true},
        IncludeCase{"platform/native/udp_sender.cpp", "#include <netinet/in.h>", true},
        IncludeCase{"platform/terminal/terminal_display.cpp", "#include <sys/socket.h>", false},
        IncludeCase{"platform/posix/write_all.cpp", "#include <netdb.h>", false},
        // Tests may include anything
        IncludeCase{"tests/snapshot_test.cpp", "#include <png.h>", true},
        IncludeCase{"tests/program_flow_test.cpp", "#include \"app/main.cpp\"", true}));

}  // namespace
}  // namespace molvekan::testing

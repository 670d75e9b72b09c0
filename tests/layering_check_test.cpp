// The layering check that `make test` runs over the tree (scripts/check-layers.sh), run here on
// trees of one file each: the includes it lets through and the ones it reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/process_run.h"

namespace molvekan::testing {
namespace {

namespace fs = std::filesystem;

struct IncludeCase {
    const char* file;
    const char* line;
    bool keepsToTheLayers;
};

void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.file << ": " << c.line; }

class LayeringCheckTest : public ::testing::TestWithParam<IncludeCase> {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the check on a tree that holds only the file with the line.
    ProcessResult check(const IncludeCase& c) const {
        const fs::path file = root_ / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "// one include\n" << c.line << "\n";
        return runProcess({"/bin/bash", std::string(MOLVEKAN_SOURCE_DIR) + "/scripts/check-layers.sh", root_.string()},
                          "", {});
    }

    fs::path root_ = fs::temp_directory_path() / ("molvekan-layers-" + std::to_string(::getpid()));
};

TEST_P(LayeringCheckTest, ReportsExactlyTheIncludesThatBreakTheLayers) {
    const IncludeCase& c = GetParam();
    const ProcessResult result = check(c);
    EXPECT_EQ(result.exitStatus, c.keepsToTheLayers ? 0 : 1) << result.standardError;
    const bool named = result.standardError.find(std::string(c.file) + ":2:") != std::string::npos;
    EXPECT_EQ(named, !c.keepsToTheLayers) << result.standardError;
}

INSTANTIATE_TEST_SUITE_P(
    Includes, LayeringCheckTest,
    ::testing::Values(
        // Down the layers, and within one
        IncludeCase{"app/main.cpp", "#include \"calculator/program_flow.h\"", true},
        IncludeCase{"app/main.cpp", "#include \"platform/platform_factory.h\"", true},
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
        // Tests may include anything
        IncludeCase{"tests/snapshot_test.cpp", "#include <png.h>", true},
        IncludeCase{"tests/program_flow_test.cpp", "#include \"app/main.cpp\"", true}));

}  // namespace
}  // namespace molvekan::testing

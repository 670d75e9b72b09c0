#include "platform/platform_factory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/native/font_file.h"
#include "platform/native/headless_display.h"
#include "platform/native/stdin_key_source.h"
#include "platform/native/system_platform.h"
#include "platform/printable_text.h"
#include "platform/terminal/terminal_display.h"

namespace molvekan {
namespace {

enum class DisplayKind { Terminal, Headless };

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

DisplayKind chooseDisplay() {
    const auto wanted = environment("MOLVEKAN_DISPLAY");
    if (!wanted) return ::isatty(STDOUT_FILENO) ? DisplayKind::Terminal : DisplayKind::Headless;
    if (*wanted == "headless") return DisplayKind::Headless;
    if (*wanted == "terminal") return DisplayKind::Terminal;
    if (*wanted == "window") throw StartupFailure("this build has no window display; set MOLVEKAN_DISPLAY to terminal or headless");
    throw StartupFailure("MOLVEKAN_DISPLAY must be terminal or headless, not \"" + printableForMessage(*wanted) + "\"");
}

// Standard input that is a pipe or a file is read as typed keys.
bool standardInputIsRedirected() {
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) != 0) return false;
    return S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode) || S_ISSOCK(st.st_mode);
}

std::unique_ptr<Display> makeDisplay(DisplayKind kind, const Font& font, bool inputRedirected) {
    switch (kind) {
        case DisplayKind::Terminal: return std::make_unique<TerminalDisplay>(font, !inputRedirected);
        case DisplayKind::Headless: return std::make_unique<HeadlessDisplay>();
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Platform> createPlatform() {
    prepareStandardStreams();
    const DisplayKind kind = chooseDisplay();
    Font font;
    try {
        font = findConsoleFont(std::getenv("MOLVEKAN_FONT"));
    } catch (const FontError& e) {
        throw StartupFailure(e.what());
    }
    // Before the display, so that a snapshot folder that cannot be made ends the start plainly.
    SnapshotSeries snapshots(environment("MOLVEKAN_SNAPSHOT"), font);
    const bool inputRedirected = standardInputIsRedirected();
    std::unique_ptr<Display> display = makeDisplay(kind, font, inputRedirected);
    std::unique_ptr<KeySource> keys;
    if (display->keyboard() == nullptr || inputRedirected) keys = std::make_unique<StdinKeySource>();
    MarksFile marksFile(environment("MOLVEKAN_MARKS"));
    return std::make_unique<SystemPlatform>(font, std::move(display), std::move(keys), std::move(snapshots),
                                            std::move(marksFile));
}

}  // namespace molvekan

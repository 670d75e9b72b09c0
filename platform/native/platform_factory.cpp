#include "platform/native/platform_factory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/native/font_file.h"
#include "platform/native/headless_display.h"
#include "platform/native/png_writer_module.h"
#include "platform/native/stdin_key_source.h"
#include "platform/native/window_module.h"
#include "platform/posix/held_notices.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_display.h"

namespace molvekan {
namespace {

enum class DisplayKind { Window, Terminal, Headless };

bool environmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The display the settings ask for (the setting table has checked its name); nothing when unset.
std::optional<DisplayKind> requestedDisplay(const Settings& settings) {
    const auto& wanted = settings[Setting::Display];
    if (!wanted) return std::nullopt;
    if (*wanted == "window") return DisplayKind::Window;
    if (*wanted == "headless") return DisplayKind::Headless;
    return DisplayKind::Terminal;
}

// How the window and the terminal's 24-bit colours show the picture (the setting table has checked
// the names); snapshots keep the program's own palette.
struct Appearance {
    const Palette* palette = &kPalette;
    ScaleRule scaleRule = ScaleRule::Fit;
};

Appearance appearanceOf(const Settings& settings) {
    Appearance appearance;
    if (const auto& name = settings[Setting::Palette]) appearance.palette = paletteNamed(*name);
    if (const auto& name = settings[Setting::Scale]) appearance.scaleRule = scaleRuleNamed(*name).value();
    return appearance;
}

// The choice when nothing is asked for and no window is there.
DisplayKind displayWithoutWindow() {
    return ::isatty(STDIN_FILENO) || ::isatty(STDOUT_FILENO) ? DisplayKind::Terminal : DisplayKind::Headless;
}

bool graphicalSession() { return environmentHas("DISPLAY") || environmentHas("WAYLAND_DISPLAY"); }

// A stream that is a pipe or a file: standard input is then read as typed keys, and standard
// output is not the screen.
bool isRedirected(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    return S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode) || S_ISSOCK(st.st_mode);
}

// The window when it was asked for, or chosen because a desktop is there. When it cannot be
// opened, an explicit request fails the start; the automatic choice says why and goes on without.
OpenedWindow windowIfWanted(std::optional<DisplayKind> requested, const Font& font, bool inputRedirected,
                            const Appearance& appearance) {
    const bool asked = requested == DisplayKind::Window;
    if (!asked && (requested || !graphicalSession())) return {};
    OpenedWindow opened =
        loadWindowDisplay(font, WindowSettings{!inputRedirected, !isRedirected(STDOUT_FILENO), appearance.palette,
                                               appearance.scaleRule, &held_notices::takeHeld});
    if (opened.display) return opened;
    if (asked) throw StartupFailure("cannot show the window: " + opened.whyNot);
    std::fprintf(stderr, "molvekan: no window (%s)\n", opened.whyNot.c_str());
    return {};
}

// A display, and the wait for keys piped into standard input that keeps it live (none: poll alone).
struct ChosenDisplay {
    std::unique_ptr<Display> display;
    InputWait* inputWait = nullptr;
};

// The picture goes to the controlling terminal. Without one, a run that did not ask for the
// terminal by name is headless; one that did cannot start.
ChosenDisplay makeTerminalDisplay(const Font& font, bool inputRedirected, bool askedByName, const Palette& palette) {
    try {
        auto terminal = std::make_unique<TerminalDisplay>(font, !inputRedirected, palette);
        InputWait* wait = terminal.get();
        return {std::move(terminal), wait};
    } catch (const TerminalUnsuitable& e) {
        throw StartupFailure(e.what());
    } catch (const TerminalUnavailable& e) {
        if (askedByName) throw StartupFailure(std::string("the terminal display: ") + e.what());
        return {std::make_unique<HeadlessDisplay>()};
    }
}

ChosenDisplay makeDisplay(std::optional<DisplayKind> requested, const Font& font, bool inputRedirected,
                          const Appearance& appearance) {
    switch (requested.value_or(displayWithoutWindow())) {
        case DisplayKind::Terminal:
            return makeTerminalDisplay(font, inputRedirected, requested.has_value(), *appearance.palette);
        case DisplayKind::Headless: return {std::make_unique<HeadlessDisplay>()};
        case DisplayKind::Window: break;  // opened by windowIfWanted
    }
    return {};
}

}  // namespace

std::unique_ptr<SystemPlatform> createSystemPlatform(const Settings& settings) {
    prepareStandardStreams();
    const std::optional<DisplayKind> requested = requestedDisplay(settings);
    Font font;
    try {
        const auto& fontPath = settings[Setting::Font];
        font = findConsoleFont(fontPath ? fontPath->c_str() : nullptr);
    } catch (const FontError& e) {
        throw StartupFailure(e.what());
    }
    // Before the display, so that a snapshot folder that cannot be made ends the start plainly.
    const auto& snapshotPrefix = settings[Setting::Snapshot];
    SnapshotSeries snapshots(snapshotPrefix, font, snapshotPrefix ? loadPngEncoder() : PngEncoder{});
    const bool inputRedirected = isRedirected(STDIN_FILENO);
    const Appearance appearance = appearanceOf(settings);
    OpenedWindow window = windowIfWanted(requested, font, inputRedirected, appearance);
    ChosenDisplay chosen = window.display ? ChosenDisplay{std::move(window.display), window.inputWait}
                                          : makeDisplay(requested, font, inputRedirected, appearance);
    std::unique_ptr<KeySource> keys;
    if (chosen.display->keyboard() == nullptr || inputRedirected)
        keys = std::make_unique<StdinKeySource>(STDIN_FILENO, chosen.inputWait);
    return std::make_unique<SystemPlatform>(font, std::move(chosen.display), std::move(keys), std::move(snapshots));
}

}  // namespace molvekan

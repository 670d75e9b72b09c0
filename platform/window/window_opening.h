// The window display as the start-up sees it: what it is given, what it hands back, and the one
// entry of the window module (molvekan-window.so), which the native start-up loads only when a
// window is to open, so that runs in the terminal and headless never load SDL2.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/palette.h"
#include "platform/picture_placement.h"
#include "platform/posix/input_wait.h"

namespace molvekan {

struct WindowSettings {
    bool keysFromWindow = true;       // false: the keys come from redirected standard input
    bool showsStandardOutput = true;  // false: standard output is redirected to a pipe or file
    const Palette* palette = &kPalette;
    ScaleRule scaleRule = ScaleRule::Fit;
    // The program's notices held for the end (held_notices::takeHeld), for the end that a lost X
    // server makes (x_connection.h).
    std::string_view (*heldNotices)() = nullptr;
};

struct OpenedWindow {
    std::unique_ptr<Display> display;  // null when the window cannot be opened
    InputWait* inputWait = nullptr;    // waits for piped keys while keeping the window live
    std::string whyNot;                // when display is null: why, in one line
};

// The module's file name and the name of its entry, as the loader looks them up.
inline constexpr const char* kWindowModuleFile = "molvekan-window.so";
inline constexpr const char* kWindowModuleEntry = "molvekan_open_window";

}  // namespace molvekan

// Opens the window, or says in `opened->whyNot` why it cannot. The module's only exported symbol.
extern "C" void molvekan_open_window(const molvekan::Font* font, const molvekan::WindowSettings* settings,
                                     molvekan::OpenedWindow* opened);

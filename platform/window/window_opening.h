// The window display as the start-up sees it, whether or not this build has one: it opens the
// window, or says why it cannot. A build without SDL2 links the variant that always says so.
#pragma once

#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/posix/input_wait.h"

namespace molvekan {

struct WindowSettings {
    bool keysFromWindow = true;       // false: the keys come from redirected standard input
    bool showsStandardOutput = true;  // false: standard output is redirected to a pipe or file
};

struct OpenedWindow {
    std::unique_ptr<Display> display;  // null when the window cannot be opened
    InputWait* inputWait = nullptr;    // waits for piped keys while keeping the window live
    std::string whyNot;                // when display is null: why, in one line
};

OpenedWindow openWindowDisplay(const Font& font, const WindowSettings& settings);

}  // namespace molvekan

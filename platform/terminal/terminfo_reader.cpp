// The terminfo entry read through ncurses' terminfo functions. Kept apart: <term.h> defines
// macros named after every capability (columns, lines, ...), which nothing else may see.
#include <term.h>

#include <string>
#include <string_view>

#include "platform/terminal/terminal_capabilities.h"

namespace molvekan {
namespace {

// A string capability, or nothing when the entry lacks it (or names it as no string).
std::string_view stringCapability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

// A capability's bytes without their padding ($<5>), which only slow terminals wait for.
std::string withoutPadding(std::string_view bytes) {
    std::string kept;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t end = bytes.find('>', i);
        if (bytes.substr(i, 2) == "$<" && end != std::string_view::npos) {
            i = end;
        } else {
            kept += bytes[i];
        }
    }
    return kept;
}

// The renderer moves the cursor with CSI row ; column H, counted from 1.
bool ansiCursorAddressing() {
    const char* cup = tigetstr("cup");
    if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) return false;
    const char* moved = tiparm(cup, 4, 9);
    return moved != nullptr && withoutPadding(moved) == "\x1b[5;10H";
}

}  // namespace

TerminfoFacts readTerminfo(const char* term) {
    TerminfoFacts facts;
    if (term == nullptr || *term == '\0') return facts;
    int error = 0;
    // No descriptor: the entry is only read, and nothing is asked of the terminal.
    if (setupterm(term, -1, &error) != 0) return facts;  // 0 is OK, -1 is ERR
    facts.found = true;
    facts.name = term;
    facts.ansiCursorAddressing = ansiCursorAddressing();
    facts.clearsScreen = !stringCapability("clear").empty() || !stringCapability("ed").empty();
    facts.scrollRegion = !stringCapability("csr").empty();
    facts.colours = tigetnum("colors");
    facts.cursorShape = !stringCapability("Ss").empty();
    facts.cursorColour = !stringCapability("Cs").empty();
    del_curterm(cur_term);
    return facts;
}

}  // namespace molvekan

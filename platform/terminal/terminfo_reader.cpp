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

// A parameterised capability that gives exactly `expected` for these parameters.
bool givesAnsi(const char* name, const char* expected, int first, int second = 0) {
    const std::string_view capability = stringCapability(name);
    if (capability.empty()) return false;
    const std::string copy(capability);
    const char* given = tiparm(copy.c_str(), first, second);
    return given != nullptr && withoutPadding(given) == expected;
}

// The renderer moves the cursor with CSI row ; column H, counted from 1.
bool ansiCursorAddressing() { return givesAnsi("cup", "\x1b[5;10H", 4, 9); }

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
    facts.insertDeleteCharacters = givesAnsi("ich", "\x1b[3@", 3) && givesAnsi("dch", "\x1b[3P", 3);
    del_curterm(cur_term);
    return facts;
}

}  // namespace molvekan

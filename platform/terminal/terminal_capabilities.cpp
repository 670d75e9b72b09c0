/*
 * Decides from a terminal's facts and three environment values whether the picture can be shown,
 * and with which features. terminalFeatures gathers these for the process and passes them to
 * featuresFor, which reads no environment itself. There the first check that fails throws, so
 * features are filled in only for a terminal that passed them all.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <cstdlib>
#include <cstring>

#include "platform/printable_text.h"

namespace molvekan {
namespace {

// A variable set to the empty string counts as unset, so an empty NO_COLOR keeps the colours.
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

[[noreturn]] void refuse(const std::string& why) {
    throw TerminalUnsuitable("the terminal cannot show the picture: " + why +
                             "; run it in the window (--display=window) or without a display (--display=headless)");
}

// NO_COLOR wins over COLORTERM, and COLORTERM over the terminfo count: 256 colours with
// COLORTERM=truecolor gives TrueColour, and 88 colours without it gives Sixteen.
ColourDepth depthFor(const TerminfoFacts& facts, const char* colorterm, const char* noColor) {
    if (isSet(noColor)) return ColourDepth::None;
    if (isSet(colorterm) && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColourDepth::TrueColour;
    return facts.colours >= 256 ? ColourDepth::TwoFiftySix : ColourDepth::Sixteen;
}

// The Linux console's font has no Braille; its entries are named linux, linux-16color, ...
bool isLinuxConsole(const std::string& name) { return name == "linux" || name.starts_with("linux-"); }

}  // namespace

TerminalFeatures featuresFor(const char* term, const TerminfoFacts& facts, const char* colorterm, const char* noColor) {
    // Must come before the name is used below: a string_view cannot be made from a null pointer.
    if (!isSet(term)) refuse("TERM is not set");
    const std::string named = "TERM=" + printableForMessage(term);
    if (!facts.found) refuse("there is no terminfo entry for " + named);
    if (!facts.ansiCursorAddressing) refuse(named + " has no cursor addressing of the kind the picture needs");
    if (!facts.clearsScreen) refuse(named + " cannot clear the screen");
    if (!facts.scrollRegion) refuse(named + " has no scroll region");
    // The -1 of an entry without colours is refused here too. COLORTERM does not lift this check,
    // only NO_COLOR does.
    if (facts.colours < 8 && !isSet(noColor)) refuse(named + " has no colours (NO_COLOR=1 shows the picture without)");
    TerminalFeatures features;
    features.depth = depthFor(facts, colorterm, noColor);
    features.brailleInFont = !isLinuxConsole(facts.name);
    features.cursorShape = facts.cursorShape;
    // Needs the depth set above: under NO_COLOR the cursor keeps its colour even where the
    // terminal could change it.
    features.cursorColour = facts.cursorColour && showsColours(features.depth);
    features.insertDeleteCharacters = facts.insertDeleteCharacters;
    return features;
}

TerminalFeatures terminalFeatures() {
    const char* term = std::getenv("TERM");
    return featuresFor(term, readTerminfo(term), std::getenv("COLORTERM"), std::getenv("NO_COLOR"));
}

}  // namespace molvekan

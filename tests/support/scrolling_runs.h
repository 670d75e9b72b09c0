// Whole runs in which a refusal scrolls the form away from the rows its echoes and results are
// written to, each beside the run that types the same accepted lines at the first try. Once the
// form has been drawn in place again, each prompt of the scrolling run shows what the clean run
// shows at its prompt; the prompts of the refusals themselves are the scrolling run's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "tests/support/worked_examples.h"

namespace molvekan::testing {

struct ScrollingRun {
    const char* name;
    const WorkedExample* example;  // the accepted entries and the marks they give
    std::vector<std::string> lines;
    // Per prompt (snapshot) of this run: the clean run's prompt it equals, or 0 for one of its own.
    std::vector<int> cleanPrompt;
    // The colour of the prompts of its own: those below the form, at row 29, column 1.
    std::uint8_t ownPromptColour;

    // The lines typed at the first try: the example's entries, "j" and the closing Enter.
    std::vector<std::string> cleanLines() const;
    // Where the line editor waits at prompt n (1-based): the cell after its "? ", in the colour of
    // the input.
    CursorOverlay promptCursor(std::size_t n) const;
};

// "0,8" then "0.8" for the first leg; "j,k" then "J" for the confirmation; a course refused with
// a message, whose repeated prompt stands on row 29, so that only its accepted line end scrolls.
extern const std::vector<ScrollingRun> kScrollingRuns;

// The lines as typed keys, each ended by a line feed.
std::string joinedLines(const std::vector<std::string>& lines);

void PrintTo(const ScrollingRun& run, std::ostream* out);

}  // namespace molvekan::testing

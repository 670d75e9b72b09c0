#include "tests/support/scrolling_runs.h"

#include <array>

namespace molvekan::testing {
namespace {

// The prompts of a run typed at the first try: the six entries, the confirmation, the closing.
constexpr std::array<CursorOverlay, 8> kCleanPrompts{{
    {true, 23, 46, false, 1},
    {true, 23, 52, false, 1},
    {true, 23, 64, false, 1},
    {true, 23, 71, false, 1},
    {true, 25, 46, false, 1},
    {true, 27, 48, false, 1},
    {true, 30, 52, false, 14},
    {true, 30, 77, false, 1},
}};

}  // namespace

std::vector<std::string> ScrollingRun::cleanLines() const {
    std::vector<std::string> lines(example->entries.begin(), example->entries.end());
    lines.insert(lines.end(), {"j", ""});
    return lines;
}

CursorOverlay ScrollingRun::promptCursor(std::size_t n) const {
    const int clean = cleanPrompt.at(n - 1);
    if (clean == 0) return {true, 29, 3, false, ownPromptColour};
    return kCleanPrompts.at(static_cast<std::size_t>(clean - 1));
}

const std::vector<ScrollingRun> kScrollingRuns{
    // The refusal of row 27 scrolls twice; the prompt after it is the run's own.
    {"RefusedLegLength",
     &kWorkedExamples[2],
     {"54", "30", "10", "45", "225", "0,8", "0.8", "j", ""},
     {1, 2, 3, 4, 5, 6, 0, 7, 8},
     1},
    // Three scrolls more than the answer's own before the results.
    {"RefusedConfirmation",
     &kWorkedExamples[0],
     {"54", "0", "10", "0", "0", "1", "j,k", "J", ""},
     {1, 2, 3, 4, 5, 6, 7, 0, 8},
     14},
    // "Type mismatch" and "Redo from start" on rows 27 and 28 scroll nothing; the new prompt on
    // row 29 does when its line ends.
    {"RefusedCourseScrollingWhenTaken",
     &kWorkedExamples[0],
     {"54", "0", "10", "0", "1.5%", "0", "1", "j", ""},
     {1, 2, 3, 4, 5, 0, 6, 7, 8},
     1},
};

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string keys;
    for (const std::string& line : lines) keys += line + "\n";
    return keys;
}

void PrintTo(const ScrollingRun& run, std::ostream* out) { *out << run.name; }

}  // namespace molvekan::testing

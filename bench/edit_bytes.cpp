// The bytes the terminal display sends for each edit of a line at the first entry's prompt, at 16
// colours and in 24-bit colour, and the first frame at 16 colours against its floor (the picture's
// characters with the fewest colour changes and cursor moves). Figures only; the renderer's tests
// bound them.
#include <cstdio>
#include <string>

#include "tests/support/edit_frames.h"
#include "tests/support/frame_floor.h"

using namespace molvekan;
using namespace molvekan::testing;

int main() {
    const EditRun sixteen = runEdits(ColourDepth::Sixteen);
    const EditRun full = runEdits(ColourDepth::TrueColour);
    std::printf("%-44s %10s %10s   %s\n", "edit at the first prompt", "16 colours", "24-bit", "bytes at 16 colours");
    for (std::size_t i = 0; i < sixteen.edits.size(); ++i) {
        std::printf("%-44s %10zu %10zu   %s\n", sixteen.edits[i].edit.c_str(), sixteen.edits[i].bytes.size(),
                    i < full.edits.size() ? full.edits[i].bytes.size() : 0, escaped(sixteen.edits[i].bytes).c_str());
    }
    const FrameFloor floor = frameFloorAtSixteenColours(sixteen.firstPicture);
    std::printf("%-44s %10zu   floor %zu (characters %zu, colours %zu, moves %zu): %.3fx\n",
                "first frame at 16 colours (bytes)", sixteen.firstFrame.size(), floor.total(), floor.characters,
                floor.colours, floor.moves,
                static_cast<double>(sixteen.firstFrame.size()) / static_cast<double>(floor.total()));
    const bool whole = sixteen.modelErrors.empty() && sixteen.differences.empty() && full.modelErrors.empty() &&
                       full.differences.empty();
    std::printf("%-44s %10s\n", "every frame as a full redraw shows it", whole ? "yes" : "NO");
    return whole ? 0 : 1;
}

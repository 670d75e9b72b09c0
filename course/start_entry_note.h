// How an entered start was taken where the form's echo of it reads otherwise: degrees that are
// not whole (the echo rounds them), minutes below 0 or of 60 and more, degrees and minutes of
// opposite signs. Per axis one sentence, "Start als −71° +19' = 070° 41.00' W gerechnet", and,
// where the signs differ and the degrees are whole, what to type for the position the degrees
// name: "für 071° 19' W −71 und −19 eingeben".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/stored_position.h"

namespace molvekan {

struct StartEntryNote {
    std::string taken;                  // "Start als ... gerechnet"
    std::optional<std::string> advice;  // "für ... eingeben"
};

// Latitude first, then longitude; empty when both read as the echo does.
std::vector<StartEntryNote> startEntryNotes(const StoredPosition& start);

}  // namespace molvekan

// The pass a marks file records, as `molvekan relay` and `molvekan check` both start from it: the
// file read through the marks file reader module and its record taken as the form takes its
// entries.
#pragma once

#include <string>
#include <variant>

#include "calculator/course_relay.h"

namespace molvekan {

// The entries; or why there are none, as one line that starts with the file's name ("marks.gpx:
// is empty", "marks.gpx: has its START beyond the pole, at latitude 95°").
std::variant<PassEntries, std::string> marksFileEntries(const std::string& marksFile);

}  // namespace molvekan

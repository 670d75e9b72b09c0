// Reading back the pass that a marks file of the program records, to lay its course again: the
// file is read whole (a regular file of at most 1 MiB) and parsed by libxml2 without the network,
// without loading or expanding external entities and refusing any document type declaration, so
// that the file cannot make the program read anything else. It must be a GPX 1.1 document written
// by molvekan whose metadata hold the record of the pass in the program's own namespace, with a
// START within the poles.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/recorded_pass.h"

namespace molvekan {

// What is wrong with the file, as the end of a sentence that starts with its name ("is not XML
// (line 1: Start tag expected, '<' not found)").
struct MarksFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kLargestMarksFile = 1 << 20;

RecordedPass readMarksFile(const std::string& path);

// The same for a document already in memory.
RecordedPass readMarksDocument(std::string_view document);

}  // namespace molvekan

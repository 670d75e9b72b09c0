// Reads a marks file back through the marks reader module (marks_file_reading.h), which is loaded
// only now, so that no run but `molvekan relay` loads libxml2 and the libraries under it.
#pragma once

#include <string>

#include "platform/native/marks_file_reading.h"

namespace molvekan {

// The pass the file records; MarksFileError with what is wrong with the file, or with why it
// cannot be read when the reader cannot be loaded.
PassRecord readMarksFileThroughItsReader(const std::string& path);

}  // namespace molvekan

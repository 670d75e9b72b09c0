// The marks file a run was asked for with MOLVEKAN_MARKS: the marks of each confirmed pass as a
// GPX document for the chartplotter, put in place whole or not at all. Whatever keeps the file
// from being written becomes one line for standard error; it never changes the run.
#pragma once

#include <optional>
#include <string>

#include "platform/waypoints.h"

namespace molvekan {

class MarksFile {
public:
    explicit MarksFile(std::optional<std::string> path) : path_(std::move(path)) {}

    // The line to tell the user (ending in a line feed), or nothing when the file was written or
    // none was asked for.
    std::optional<std::string> write(const MarkWaypoints& marks) const;

private:
    std::optional<std::string> path_;
};

}  // namespace molvekan

/*
 * Builds the GPX text from a pass's marks and has replaceFile put it in place, turning unusable
 * marks or a failed replacement into a notice for the user.
 */
#include "platform/native/marks_file.h"

#include <chrono>

#include "platform/gpx_document.h"
#include "platform/native/file_replacement.h"

namespace molvekan {
namespace {

std::string notice(const std::string& reason) { return "molvekan: MOLVEKAN_MARKS: no file written: " + reason + "\n"; }

}  // namespace

std::optional<std::string> MarksFile::write(const MarkWaypoints& marks) const {
    if (!path_) return std::nullopt;
    if (!marks.usable()) return notice(marks.problem);
    // Cut to whole seconds for the document's time.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    try {
        replaceFile(*path_, gpxDocument(marks.waypoints, now));
    } catch (const FileReplacementError& failure) {
        return notice(failure.what());
    }
    return std::nullopt;
}

}  // namespace molvekan

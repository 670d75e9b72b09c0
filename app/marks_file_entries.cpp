/*
 * Reads a marks file and passes its record to passEntries; a failed read and a refused record both
 * come back as a message behind the file's printable name.
 */
#include "app/marks_file_entries.h"

#include "platform/native/marks_reader_module.h"
#include "platform/printable_text.h"

namespace molvekan {

std::variant<PassEntries, std::string> marksFileEntries(const std::string& marksFile) {
    const std::string file = printableForMessage(marksFile);
    try {
        auto entries = passEntries(readMarksFileThroughItsReader(marksFile));
        if (const auto* why = std::get_if<std::string>(&entries)) return file + ": " + *why;
        return entries;
    } catch (const MarksFileError& problem) {
        return file + ": " + problem.what();
    }
}

}  // namespace molvekan

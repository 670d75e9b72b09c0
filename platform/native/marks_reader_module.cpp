/*
 * Finds the reader module beside the program, loads it and calls its entry, then turns the text
 * the entry leaves in whyNot back into a MarksFileError, so that callers catch the same type
 * whether the module or the file is at fault.
 */
#include "platform/native/marks_reader_module.h"

#include <optional>

#include "platform/native/program_module.h"

namespace molvekan {
namespace {

using ReadMarksEntry = void (*)(const std::string*, MarksReading*);

ReadMarksEntry loadReader() {
    const std::optional<std::string> module = findProgramModule(kMarksReaderModuleFile);
    if (!module)
        throw MarksFileError(std::string("cannot be read: the marks file reader ") + kMarksReaderModuleFile +
                             " is not installed beside the program");
    std::string whyNot;
    const auto entry = reinterpret_cast<ReadMarksEntry>(loadModuleEntry(*module, kMarksReaderEntry, whyNot));
    if (entry == nullptr) throw MarksFileError("cannot be read: the marks file reader cannot be loaded: " + whyNot);
    return entry;
}

}  // namespace

PassRecord readMarksFileThroughItsReader(const std::string& path) {
    MarksReading reading;
    loadReader()(&path, &reading);
    // An empty whyNot is the only sign of success, so it is tested before the pass is used.
    if (!reading.whyNot.empty()) throw MarksFileError(reading.whyNot);
    return reading.pass;
}

}  // namespace molvekan

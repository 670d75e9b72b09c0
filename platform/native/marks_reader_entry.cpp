// The entry of the marks reader module: no exception leaves the module, its refusal is handed
// back as text.
#include "platform/native/marks_file_reading.h"

extern "C" [[gnu::visibility("default")]] void molvekan_read_marks_file(const std::string* path,
                                                                        molvekan::MarksReading* reading) {
    try {
        reading->pass = molvekan::readMarksFile(*path);
    } catch (const molvekan::MarksFileError& problem) {
        reading->whyNot = problem.what();
    }
}

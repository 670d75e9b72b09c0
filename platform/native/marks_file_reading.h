// Reading back the pass that a marks file of the program records, to lay its course again: the
// file is read whole (a regular file of at most 1 MiB) and parsed by libxml2 without the network,
// without loading or expanding external entities and refusing any document type declaration, so
// that the file cannot make the program read anything else. It must be a GPX 1.1 document written
// by molvekan whose metadata hold one record of the pass in the program's own namespace; its
// values come back as the texts that stand there, for the relay to read as the form reads them.
// This reader, with libxml2 under it, is a module of its own (molvekan-marks-reader.so, entered
// through molvekan_read_marks_file), which only `molvekan relay` loads (marks_reader_module.h);
// the reader's unit tests link it directly.
#pragma once

#include <stdexcept>
#include <string>

#include "course/recorded_pass.h"

namespace molvekan {

// What is wrong with the file, as the end of a sentence that starts with its name ("is not XML
// (line 1: Start tag expected, '<' not found)").
struct MarksFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kLargestMarksFile = 1 << 20;

PassRecord readMarksFile(const std::string& path);

// The same for a document already in memory.
PassRecord readMarksDocument(std::string_view document);

// What the module's entry hands back: the pass, or (whyNot not empty) what is wrong with the file.
struct MarksReading {
    PassRecord pass;
    std::string whyNot;
};

// The module's file name and the name of its entry, as the loader looks them up.
inline constexpr const char* kMarksReaderModuleFile = "molvekan-marks-reader.so";
inline constexpr const char* kMarksReaderEntry = "molvekan_read_marks_file";

}  // namespace molvekan

// Reads the marks file at `path` into `reading`. The module's only exported symbol.
extern "C" void molvekan_read_marks_file(const std::string* path, molvekan::MarksReading* reading);

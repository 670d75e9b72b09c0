/*
 * Builds the one-line text of a run-time error report from the error's message and an address
 * computed from the call site alone, so the same fault at the same place reads the same each time.
 */
#include "numbers/runtime_errors.h"

#include <cstdio>

namespace molvekan {

std::string_view runTimeErrorMessage(RunTimeError error) {
    switch (error) {
        case RunTimeError::IllegalFunctionCall: return "Illegal function call";
        case RunTimeError::Overflow: return "Overflow";
        case RunTimeError::DivisionByZero: return "Division by zero";
        case RunTimeError::InputPastEndOfFile: return "Input past end of file";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Internal error";
}

std::string reportAddress(const CallSite& where) {
    // The file's base name hashed to 16 bits stands for the segment, the line for the offset.
    std::string_view file = where.fileName;
    // Without its directories a file keeps its segment wherever the sources lie; files with equal
    // base names share one.
    if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    std::uint32_t hash = 2166136261u;
    for (const char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const unsigned segment = (hash ^ (hash >> 16)) & 0xFFFF;
    const unsigned offset = where.line & 0xFFFF;
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return text;
}

std::string reportLine(RunTimeError error, const CallSite& where) {
    return std::string(runTimeErrorMessage(error)) + " in module MOLVEKAN at address " + reportAddress(where);
}

}  // namespace molvekan

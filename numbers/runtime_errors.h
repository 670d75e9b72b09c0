// The ways a run ends. The run-time errors the program can raise, with their codes and messages,
// the place a report names, and the one exception that carries the exit status out to the entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/call_site.h"

namespace molvekan {

enum class RunTimeError : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    DivisionByZero = 11,
    InputPastEndOfFile = 62,
};

std::string_view runTimeErrorMessage(RunTimeError error);

// "hhhh:hhhh": a segment that names the source file and an offset that names the line.
std::string reportAddress(const CallSite& where);

// "<message> in module MOLVEKAN at address hhhh:hhhh"
std::string reportLine(RunTimeError error, const CallSite& where);

// Thrown once, after the end sequence has run; only the process entry catches it.
struct ProgramEnd {
    int exitStatus;
};

}  // namespace molvekan

// The run-time errors the program can raise, with their codes and messages, the place a report
// names, and the error value a computation throws where a fault happens: it needs no console, and
// the one place that catches it (the console's run) turns it into the report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/call_site.h"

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

// A run-time error raised at the operation that caused it.
struct RunTimeFault {
    RunTimeError error;
    CallSite where;
};

}  // namespace molvekan

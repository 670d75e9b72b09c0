// The program's driver: draws the form, takes the six entries, asks for confirmation,
// computes and shows the three marks, hands them to the course outputs, and ends the run. The
// start's entries may be typed by the program itself. A
// run-time error of the computation ends it with its report. It never returns.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace molvekan {

class Console;
class CoursePort;

// The start's four entries as the program types them itself (from the fixes of a GPS), in the
// order of the form; each pass types them again, as keys ahead of the keyboard's.
using TypedStart = std::optional<std::array<std::string, 4>>;

[[noreturn]] void runProgram(Console& console, CoursePort& outputs, const TypedStart& typedStart = std::nullopt);

}  // namespace molvekan

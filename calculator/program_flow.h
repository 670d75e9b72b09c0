// The program's driver: draws the form, takes the six entries, asks for confirmation,
// computes and shows the three marks, hands them to the course outputs, and ends the run. A
// run-time error of the computation ends it with its report. It never returns.
#pragma once

namespace molvekan {

class Console;
class CoursePort;

[[noreturn]] void runProgram(Console& console, CoursePort& outputs);

}  // namespace molvekan

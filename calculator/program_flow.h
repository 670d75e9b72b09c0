// The program's driver: draws the form, takes the six entries, asks for confirmation,
// computes and shows the three marks, and ends the run. It never returns.
#pragma once

namespace molvekan {

class Console;

[[noreturn]] void runProgram(Console& console);

}  // namespace molvekan

#include "program_flow.h"

namespace molvekan {

void runProgram(Console& console) {
    console.clearScreen();
    console.setGraphicsMode();
    console.clearScreen();
    console.endProgram();
}

}  // namespace molvekan

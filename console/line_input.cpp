#include "console.h"

namespace molvekan {

Single Console::readNumber(Where where) { raiseRunTimeError(RunTimeError::IllegalFunctionCall, where); }
std::string Console::readText(Where where) { raiseRunTimeError(RunTimeError::IllegalFunctionCall, where); }

}  // namespace molvekan

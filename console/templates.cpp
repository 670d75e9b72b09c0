/*
 * Raises IllegalFunctionCall at the given place for every call, whatever the template or value.
 */
#include "console.h"

namespace molvekan {

void Console::writeNumber(std::string_view numberTemplate, Single value, Where where) {
    (void)numberTemplate;
    (void)value;
    raiseRunTimeError(RunTimeError::IllegalFunctionCall, where);  // not built yet
}

}  // namespace molvekan

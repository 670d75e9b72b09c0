// Outside text (environment values, file paths) made safe to show in a message: a value can hold
// anything, and a terminal acts on the control characters in it (an ESC sequence can set its
// title or move its cursor). Printable characters stay as they are, well-formed UTF-8 included;
// every control character, DEL, C1 control and byte of malformed UTF-8 is shown as \xNN, and a
// backslash as \\, so that the shown text says exactly which bytes the value held.
#pragma once

#include <string>
#include <string_view>

namespace molvekan {

std::string printableForMessage(std::string_view outside);

}  // namespace molvekan

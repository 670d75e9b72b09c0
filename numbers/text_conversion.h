// Turns the line typed for a text into the one text it holds, or refuses it; a refused text
// line has no message of its own, only "Redo from start". The conversion is pure, keeps the case
// of letters, and accepts an empty line or one of blanks only as the empty text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace molvekan {

// The line is code page 437 bytes; its blanks are spaces. No value: the line is refused.
std::optional<std::string> convertText(std::string_view line);

}  // namespace molvekan

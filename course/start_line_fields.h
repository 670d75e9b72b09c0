// The start line as the page's fields give it: the number of boats and their length (the line then
// 1.5 boat lengths a boat), or the line's length in metres, and the bias in degrees, each as typed.
// No line without the boats or the line's length; a boat length alone stands for the next line. A
// text that gives no line, or a line and boats at once, gets a short German note for beside the
// fields, and then there is no line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "course/start_line_settings.h"

namespace molvekan {

struct StartLineFields {
    std::string_view boats;
    std::string_view boatLength;
    std::string_view metres;
    std::string_view bias;
};

struct FieldsLine {
    std::optional<StartLineSettings> line;
    std::string note;  // empty when the fields are fine
};

// Texts with blanks around them taken as they stand inside them.
FieldsLine startLineFromFields(const StartLineFields& fields);

}  // namespace molvekan

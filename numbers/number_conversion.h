// Turns the line typed for a number into the one Single it holds, or refuses it. A refused line
// names the message written before "Redo from start": none, "Type mismatch" or "Overflow".
// The same line always gives the same outcome; an accepted number is always finite and never a
// negative zero.
#pragma once

#include <string_view>
#include <utility>

#include "numbers/exact_decimal.h"
#include "numbers/single.h"

namespace molvekan {

enum class RefusalMessage { None, TypeMismatch, Overflow };

// The message's text as written on the screen; empty for None.
std::string_view refusalMessageText(RefusalMessage message);

struct NumberConversion {
    bool accepted = false;
    Single value = 0;                               // 0 when the line is refused
    RefusalMessage message = RefusalMessage::None;  // None when the line is accepted
    // The number the accepted line names, exactly, as far as its digits count (the first 18 of
    // the decimal form); 0 where the value is 0.
    ExactDecimal exact{};

    static NumberConversion accept(Single value, ExactDecimal exact) {
        return {true, value, RefusalMessage::None, value == 0 ? ExactDecimal{} : std::move(exact)};
    }
    static NumberConversion refuse(RefusalMessage message) { return {false, 0, message, {}}; }
};

// The line is code page 437 bytes; its blanks are spaces.
NumberConversion convertNumber(std::string_view line);

}  // namespace molvekan
